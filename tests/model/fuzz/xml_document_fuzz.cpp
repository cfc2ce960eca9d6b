// Outside XML text (the clipboard) through the document and the drawing
// attributes read from it.
#include <cstddef>
#include <cstdint>
#include <string>

#include "model/drawing_attributes.h"
#include "model/xml_document.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  CZXmlDoc doc;
  if (doc.Create() != 1) return 0;
  // Also feed texts without the declaration through the parser.
  if (doc.LoadXml(text) != 1 && doc.LoadXml("<?xml version=\"1.0\"?>" + text) != 1) return 0;
  CZXmlNode root = doc.GetRoot();
  if (!root) return 0;
  for (CZXmlNode n : doc.SelectNodes(root, "//*")) {
    CZEntPropData d;
    d.ReadXmlAttrs(doc, n);
    (void)d.CreateFont(1.0);
    (void)CZXmlDoc::NodeName(n);
  }
  doc.AddElement(root, "ENT_PROP");
  std::string again = doc.GetXml();
  CZXmlDoc second;
  second.Create();
  second.LoadXml(again);
  return 0;
}
