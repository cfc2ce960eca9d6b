// A thin holder of one XML document, used to build and read XML texts: the
// clipboard text of copied ER diagram elements and the drawing attributes
// of a diagram element.
//
// The document lives in libxml2. Texts cross in code page 932: element and
// attribute names and values are CP932 on our side and converted at this
// boundary. A text handed to LoadXml is always read as CP932, whatever its
// declaration names, because every text inside the program is CP932; the
// declaration's "Shift_JIS" is served by the CP932 converter so that 5C, 7E
// and the CP932-only characters come back unchanged.
//
// Outside text (the clipboard) is parsed without network access, without
// loading a DTD and without expanding entities, and a document with a
// DOCTYPE is refused.
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

struct _xmlDoc;
struct _xmlNode;

// An element (or other node) of the document; it belongs to the document
// and is valid until the document is closed or another text is loaded.
using CZXmlNode = _xmlNode*;
using CZXmlNodeList = std::vector<CZXmlNode>;

// Raised when an operation needs an element or a document that is missing.
class CZXmlError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class CZXmlDoc {
 public:
  CZXmlDoc();
  ~CZXmlDoc();
  CZXmlDoc(const CZXmlDoc&) = delete;
  CZXmlDoc& operator=(const CZXmlDoc&) = delete;

  // Creates an empty document (closing one held before); 1 on success.
  int Create();
  // Kept for the callers' sake: there is no COM here; always 1.
  static int InitCom();

  // 0 without a document, and 0 unless the text begins byte for byte with
  // <?xml version="1.0 (18 bytes). Otherwise the text replaces the
  // document's content: 1 when it was well-formed, else 0 (and the
  // document is then empty).
  int LoadXml(const std::string& text);
  // The XML text of the whole document in CP932 with its declaration;
  // empty without a document or when the document has no content.
  std::string GetXml() const;

  // The document element; kept after the first call until the next load
  // or close. Throws CZXmlError without a document; null when the document
  // has no element.
  CZXmlNode GetRoot();

  // A new element of that name (in the namespace when it is not empty),
  // appended as the last child of parent when a parent is given; with no
  // parent it belongs to no tree; such an element is freed with the
  // document's content. Throws CZXmlError without a document.
  CZXmlNode AddElement(CZXmlNode parent, const std::string& name, const std::string& ns = {});

  // Sets the attribute; 1. Throws CZXmlError for a null element. Gives 0
  // and changes nothing when the name or value is not valid CP932.
  int SetAttr(CZXmlNode element, const std::string& name, const std::string& value);
  // As SetAttr, but 0 and nothing done for a null element.
  int SetAttrChecked(CZXmlNode element, const std::string& name, const std::string& value);
  // The attribute's text; empty for a null element or a missing attribute.
  std::string GetAttr(CZXmlNode element, const std::string& name) const;

  // The nodes that the pattern (an XPath expression, evaluated with the
  // element as context) selects, in document order; empty for a pattern
  // that does not parse. Throws CZXmlError for a null element.
  CZXmlNodeList SelectNodes(CZXmlNode element, const std::string& pattern) const;

  // Releases the document.
  void Close();

  // Name of a node (CP932), empty for null.
  static std::string NodeName(CZXmlNode node);
  // The concatenated text content of a node (CP932), empty for null.
  static std::string NodeText(CZXmlNode node);

  // Text conversions at this boundary: program text (CP932) to the
  // document's UTF-8 and back. Throw cp932::ConversionError on a text that
  // cannot be converted.
  static std::string ToBstr(const std::string& cp932);
  static std::string ToCString(const std::string& utf8);

  bool HasDocument() const { return doc_ != nullptr; }

 private:
  void FreeContent();

  _xmlDoc* doc_ = nullptr;
  CZXmlNode root_ = nullptr;
  // Elements made without a parent; those still in no tree are freed with
  // the content.
  CZXmlNodeList loose_;
};
