// The toolkit's own texts (stock buttons, the file, folder and colour
// choosers, the overwrite question) in Japanese, as the program's own are,
// whatever the desktop's locale.
#pragma once

// Chooses Japanese for the toolkit's texts where its Japanese catalogs are
// installed, and leaves them as they are otherwise. Only the language of
// messages changes: numbers, dates, character handling and sorting keep
// the user's locale. Call once, after the toolkit has started.
void UseJapaneseToolkitTexts();
