/*
 * Loads a settings text into sections of entries and answers typed lookups on them. Loading has
 * two stages: ReadLines stores the raw values, then ResolveLinks turns "%...%" values into
 * pointers between entries and cuts loops. The getters find an entry through FindItem, follow its
 * chain with GetValue and convert the text at each call. The links are plain pointers into entries
 * owned by the sections, so removing a section or entry leaves links to it dangling.
 */
#include "model/settings_file.h"

#include <unordered_set>

#include "platform/cp932.h"
#include "platform/files.h"
#include "platform/program_folder.h"
#include "platform/prompts.h"

namespace {

// Chains are cut when loops are found on loading; the bound only protects
// against an entry linked by hand after that.
constexpr int kMaxChain = 1 << 16;

std::string CutAt(const std::string& text, const char* mark) {
  size_t p = cp932::FindText(text, mark);
  return p == std::string::npos ? text : text.substr(0, p);
}

}  // namespace

// An entry whose reference found no target has no link, so its raw "%...%" text is returned.
const std::string& CZPropItem::GetValue() const {
  const CZPropItem* p = this;
  for (int i = 0; p->m_ref && i < kMaxChain; ++i) p = p->m_ref;
  return p->m_value;
}

void CZPropItem::SetValue(const std::string& text) {
  m_value = text;
  // Without this GetValue would go on to the old target and ignore the new text. Entries that
  // refer to this one see the change.
  m_ref = nullptr;
}

// The 1 says only that an entry was there to convert, not that its text was a number.
int CZPropItem::GetInt(int& out) const {
  out = cp932::AtoI(GetValue());
  return 1;
}

int CZPropItem::GetLong(long& out) const {
  out = cp932::AtoL(GetValue());
  return 1;
}

int CZPropItem::GetDouble(double& out) const {
  out = cp932::AtoF(GetValue());
  return 1;
}

int CZPropItem::GetColor(ColorRef& out) const {
  out = ParseColor(GetValue());
  return 1;
}

int CZPropItem::ParseLine(const std::string& line, std::string& a, std::string& b) {
  a.clear();
  b.clear();
  size_t open = cp932::FindChar(line, '[');
  // Tested before '=', so a '[' anywhere makes the line a header, even in "A=[x]". Without a ']'
  // the name runs to the end of the line.
  if (open != std::string::npos) {
    size_t close = cp932::FindChar(line, ']', open + 1);
    a = cp932::Trim(line.substr(open + 1, close == std::string::npos ? std::string::npos : close - open - 1));
    return kHeader;
  }
  size_t eq = cp932::FindChar(line, '=');
  // Only the first '=' splits: "A=b=c" gives key "A" and value "b=c".
  if (eq != std::string::npos) {
    a = cp932::Trim(line.substr(0, eq));
    b = cp932::Trim(line.substr(eq + 1));
    return kEntry;
  }
  return kOther;
}

// Only the first two '%' count and text around them is ignored: "x%S.K%y" gives section "S" and
// key "K". A single '%', as in "50%", is no reference.
int CZPropItem::ParseReference(const std::string& value, std::string& section, std::string& key) {
  section.clear();
  key.clear();
  size_t first = cp932::FindChar(value, '%');
  if (first == std::string::npos) return kNoReference;
  size_t second = cp932::FindChar(value, '%', first + 1);
  if (second == std::string::npos) return kNoReference;
  std::string inner = value.substr(first + 1, second - first - 1);
  size_t dot = cp932::FindChar(inner, '.');
  if (dot == std::string::npos) {
    key = cp932::Trim(inner);
    return kSameSection;
  }
  section = cp932::Trim(inner.substr(0, dot));
  key = cp932::Trim(inner.substr(dot + 1));
  return kOtherSection;
}

ColorRef CZPropItem::ParseColor(const std::string& value) {
  if (value.empty()) return 0xFFFFFFu;
  int parts[3] = {0, 0, 0};
  size_t start = 0;
  for (int i = 0; i < 3; ++i) {
    size_t comma = cp932::FindChar(value, ',', start);
    parts[i] = cp932::AtoI(value.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  auto low8 = [](int v) { return static_cast<ColorRef>(static_cast<unsigned>(v) & 0xFFu); };
  // Red is the lowest byte: "255,128,0" gives 255 + 128 * 256 = 33023. A part of 256 wraps to 0.
  return low8(parts[0]) | (low8(parts[1]) << 8) | (low8(parts[2]) << 16);
}

CZPropItem* CZSection::AddItem(const std::string& key, const std::string& value) {
  auto item = std::make_unique<CZPropItem>();
  item->m_key = key;
  item->m_value = value;
  m_items.push_back(std::move(item));
  return m_items.back().get();
}

// Only the argument is trimmed here; stored keys must already be trimmed, as ParseLine leaves
// them. Of duplicate keys the first wins.
CZPropItem* CZSection::FindItem(const std::string& key) const {
  std::string k = cp932::Trim(key);
  for (const auto& item : m_items) {
    if (item->m_key == k) return item.get();
  }
  return nullptr;
}

int CZProp::LoadPropFile(const std::string& fileName, int clear) {
  const std::string folder = ProgramFolder();
  return LoadPropPath(files::Join(folder.empty() ? std::string(".") : folder, fileName), clear);
}

int CZProp::LoadPropPath(const std::string& path, int clear) {
  // Done before the file is checked, so a failed load with clear set leaves no settings. Without
  // clear, new sections go behind the old ones, and lookups by name still find the old section
  // first.
  if (clear) Clear();
  if (!files::FileExists(path)) {
    Prompts().Message("プロパティファイルが存在しません\n" + path);
    return 0;
  }
  std::string text;
  if (!files::ReadFile(path, text)) {
    Prompts().Message("プロパティファイル読み込みに失敗しました。");
    return 0;
  }
  ReadLines(text);
  ResolveLinks();
  return 1;
}

// Fills in raw values only; ResolveLinks has to run afterwards for references to work.
void CZProp::ReadLines(const std::string& text) {
  CZSection* current = nullptr;
  size_t start = 0;
  while (start < text.size()) {
    size_t nl = text.find('\n', start);  // LF is never a trail byte
    std::string line = text.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
    start = nl == std::string::npos ? text.size() : nl + 1;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // Cut before parsing, so brackets and '=' in a comment have no effect. Values are cut too:
    // "A=x//y" keeps "x".
    line = CutAt(CutAt(line, "//"), "##");
    std::string a, b;
    switch (CZPropItem::ParseLine(line, a, b)) {
      case CZPropItem::kHeader:
        current = AddSection(a);
        break;
      case CZPropItem::kEntry:
        // Entries above the first header belong to no section and are dropped.
        if (current) current->AddItem(a, b);
        break;
      default:
        break;
    }
  }
}

// Runs once all lines are stored, so an entry may refer to one further down.
void CZProp::ResolveLinks() {
  for (const auto& section : m_sections) {
    for (const auto& item : section->m_items) {
      std::string sec, key;
      switch (CZPropItem::ParseReference(item->m_value, sec, key)) {
        case CZPropItem::kSameSection:
          item->m_ref = section->FindItem(key);
          break;
        case CZPropItem::kOtherSection:
          // An unknown section falls back to "ER_BASIC" inside FindItem.
          item->m_ref = FindItem(sec, key, std::string());
          break;
        default:
          break;
      }
    }
  }
  // Cut every loop: a chain that comes back to its start entry is cut
  // there; a chain that runs into a loop elsewhere stops at the first entry
  // it has already passed (that loop is cut when its own entries come up).
  for (const auto& section : m_sections) {
    for (const auto& item : section->m_items) {
      std::unordered_set<const CZPropItem*> seen{item.get()};
      for (CZPropItem* p = item->m_ref; p; p = p->m_ref) {
        // With A -> B -> A, A loses its link and its text; B keeps its link to A, so both read as
        // empty. Clearing the text also keeps a later ResolveLinks from linking A again.
        if (p == item.get()) {
          item->m_ref = nullptr;
          item->m_value.clear();
          break;
        }
        // For C -> A -> B -> A, starting at C, this ends the walk at the second A; C keeps its
        // link.
        if (!seen.insert(p).second) break;
      }
    }
  }
}

CZSection* CZProp::AddSection(const std::string& name) {
  auto s = std::make_unique<CZSection>();
  s->m_name = name;
  m_sections.push_back(std::move(s));
  return m_sections.back().get();
}

CZSection* CZProp::FindSection(const std::string& name) const {
  std::string n = cp932::Trim(name);
  for (const auto& s : m_sections) {
    if (s->m_name == n) return s.get();
  }
  return nullptr;
}

// The fallback depends on the section, not the key: if the section exists but lacks the key, the
// result is null and no other section is tried.
CZPropItem* CZProp::FindItem(const std::string& section, const std::string& key, const std::string& fallback) const {
  CZSection* s = FindSection(section);
  if (!s && !fallback.empty()) s = FindSection(fallback);
  if (!s) s = FindSection("ER_BASIC");
  return s ? s->FindItem(key) : nullptr;
}

// A missing entry gives -1 in `out`, which a stored value can equal; the return value tells them
// apart.
int CZProp::GetInt(const std::string& section, const std::string& key, int& out, const std::string& fallback) const {
  if (CZPropItem* i = FindItem(section, key, fallback)) return i->GetInt(out);
  out = -1;
  return 0;
}

int CZProp::GetLong(const std::string& section, const std::string& key, long& out,
                    const std::string& fallback) const {
  if (CZPropItem* i = FindItem(section, key, fallback)) return i->GetLong(out);
  out = -1;
  return 0;
}

int CZProp::GetString(const std::string& section, const std::string& key, std::string& out,
                      const std::string& fallback) const {
  if (CZPropItem* i = FindItem(section, key, fallback)) {
    out = i->GetValue();
    return 1;
  }
  out.clear();
  return 0;
}

// A missing entry gives 0, black, while an entry with an empty value gives white.
int CZProp::GetColor(const std::string& section, const std::string& key, ColorRef& out,
                     const std::string& fallback) const {
  if (CZPropItem* i = FindItem(section, key, fallback)) return i->GetColor(out);
  out = 0;
  return 0;
}

// A missing entry leaves `out` untouched, so the caller has to set it beforehand.
int CZProp::GetDouble(const std::string& section, const std::string& key, double& out,
                      const std::string& fallback) const {
  if (CZPropItem* i = FindItem(section, key, fallback)) return i->GetDouble(out);
  return 0;
}
