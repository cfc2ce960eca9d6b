// Protection of the database password stored in the project file.
//
// The password is sealed with AES-256-GCM under a random key that belongs
// to the user: 32 bytes in a file readable only by the user, in the user's
// configuration folder ($XDG_CONFIG_HOME, else ~/.config, folder "orvane").
// The key is made the first time a password is protected. The sealed form
// is a plain ASCII text, so it fits the text field of the project file:
// "ORVPW1:" and the base64 of nonce, cipher text and tag.
//
// A project file moved to another user or machine therefore opens with an
// empty password; the user enters it again. No function here ever logs or
// shows the password.
#pragma once

#include <string>

namespace password_protection {

// Where the key lives for the current user; empty when no configuration
// folder can be found.
std::string KeyFilePath();

// Seals the password. An empty password is stored as an empty text. False
// when no key can be read or made; *error says why (never the password).
bool Protect(const std::string& password, std::string& sealed, std::string* error = nullptr);

// Opens a sealed text. False (and an empty password) when it is not in the
// sealed form, the key is missing or another key sealed it, or it was
// altered. An empty text opens as an empty password.
bool Unprotect(const std::string& sealed, std::string& password);

}  // namespace password_protection
