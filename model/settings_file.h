// The settings file "propaty.prp": sections of key/value entries, read
// once at start-up from the program folder and never written. An entry's
// value may refer to another entry ("%KEY%" in the same section,
// "%SECTION.KEY%" in another), so one value can be defined once and shared.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// A colour as red + green * 256 + blue * 65536.
using ColorRef = uint32_t;

class CZPropItem {
 public:
  // Kinds returned by ParseLine and ParseReference.
  enum { kHeader = 1, kEntry = 2, kOther = -1 };
  enum { kSameSection = 1, kOtherSection = 2, kNoReference = -1 };

  std::string m_key;
  std::string m_value;             // the raw value as read
  CZPropItem* m_ref = nullptr;     // not owned; null when not a reference

  // The value at the end of the reference chain.
  const std::string& GetValue() const;
  void SetValue(const std::string& text);

  int GetInt(int& out) const;
  int GetLong(long& out) const;
  int GetDouble(double& out) const;
  int GetColor(ColorRef& out) const;

  // Classifies one line (comments already cut): 1 header (name in `a`),
  // 2 entry (key in `a`, value in `b`), -1 anything else.
  static int ParseLine(const std::string& line, std::string& a, std::string& b);
  // 1 same-section reference (key), 2 other-section reference (section and
  // key), -1 not a reference.
  static int ParseReference(const std::string& value, std::string& section, std::string& key);
  // Empty gives white; else "r,g,b" with missing parts 0, each cut to 8 bits.
  static ColorRef ParseColor(const std::string& value);
};

class CZSection {
 public:
  std::string m_name;
  std::vector<std::unique_ptr<CZPropItem>> m_items;

  CZPropItem* AddItem(const std::string& key, const std::string& value);
  // First entry whose key equals the trimmed key; null when none.
  CZPropItem* FindItem(const std::string& key) const;
};

class CZProp {
 public:
  virtual ~CZProp() = default;

  // Reads the file from the program folder; 1 when read, else 0 after a
  // message. With clear set, earlier content is dropped first.
  int LoadPropFile(const std::string& fileName, int clear);
  // Reads from an explicit path (the program folder already joined).
  int LoadPropPath(const std::string& path, int clear);

  CZSection* AddSection(const std::string& name);
  CZSection* FindSection(const std::string& name) const;
  // The section, else the fallback section (when named), else "ER_BASIC";
  // then the entry of that section, or null.
  CZPropItem* FindItem(const std::string& section, const std::string& key, const std::string& fallback) const;

  int GetInt(const std::string& section, const std::string& key, int& out, const std::string& fallback = {}) const;
  int GetLong(const std::string& section, const std::string& key, long& out, const std::string& fallback = {}) const;
  int GetString(const std::string& section, const std::string& key, std::string& out,
                const std::string& fallback = {}) const;
  int GetColor(const std::string& section, const std::string& key, ColorRef& out,
               const std::string& fallback = {}) const;
  int GetDouble(const std::string& section, const std::string& key, double& out,
                const std::string& fallback = {}) const;

  void Clear() { m_sections.clear(); }
  const std::vector<std::unique_ptr<CZSection>>& Sections() const { return m_sections; }

  // Parses the text of a whole file (line by line) and resolves references.
  void ReadLines(const std::string& text);
  void ResolveLinks();

 private:
  std::vector<std::unique_ptr<CZSection>> m_sections;
};
