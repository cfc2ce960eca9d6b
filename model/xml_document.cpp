/*
 * Builds, parses and queries one libxml2 tree, converting between the program's CP932 text and the
 * tree's UTF-8 on the way in and out. Create has to run first: LoadXml gives 0 without a document,
 * and GetRoot and AddElement throw. LoadXml and Close both release the old tree through
 * FreeContent, so node pointers handed out earlier die there, the cached root among them. Parsing
 * and writing both rely on the encoding aliases that the constructor registers.
 */
#include "model/xml_document.h"

#include <libxml/encoding.h>
#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xmlsave.h>
#include <libxml/xpath.h>

#include <cstring>
#include <memory>
#include <mutex>

#include "platform/cp932.h"

namespace {

// The declaration every accepted text starts with, compared byte by byte.
constexpr char kDeclarationStart[] = "<?xml version=\"1.0";
constexpr size_t kDeclarationLength = sizeof(kDeclarationStart) - 1;  // 18

// The name our texts carry in their declaration.
constexpr char kTextEncoding[] = "Shift_JIS";

// Once per process: let "Shift_JIS" (and the names Windows uses for it)
// mean CP932, whose converter keeps 5C as "\" and 7E as "~" and knows the
// CP932-only characters; the plain Shift_JIS converter does neither.
void RegisterEncodings() {
  // libxml2 keeps its aliases in a table for the whole process, so they are registered once
  // however many documents are made.
  static std::once_flag once;
  std::call_once(once, [] {
    xmlInitParser();
    xmlAddEncodingAlias("CP932", "SHIFT_JIS");
    xmlAddEncodingAlias("CP932", "SHIFT-JIS");
    xmlAddEncodingAlias("CP932", "SJIS");
    xmlAddEncodingAlias("CP932", "MS_KANJI");
    xmlAddEncodingAlias("CP932", "WINDOWS-31J");
  });
}

// Borrows the string's buffer without copying, so the string must outlive the libxml2 call that
// gets the pointer.
const xmlChar* X(const std::string& s) { return reinterpret_cast<const xmlChar*>(s.c_str()); }

// Gives an empty string both for null and for text that CP932 cannot represent, so callers cannot
// tell these from a truly empty text.
std::string FromXmlChars(const xmlChar* s) {
  if (!s) return {};
  std::string out;
  if (!cp932::FromUtf8(reinterpret_cast<const char*>(s), out)) return {};
  return out;
}

// A DOCTYPE in outside text is refused: stop the parser the moment one is
// seen, before any declaration inside it is read.
struct ParseState {
  bool sawDoctype = false;
};

// Takes the place of libxml2's own handler, so no DTD node is built. The context's _private points
// to the ParseState on LoadXml's stack, which tells LoadXml afterwards why the parser stopped.
void OnInternalSubset(void* ctx, const xmlChar*, const xmlChar*, const xmlChar*) {
  auto* ctxt = static_cast<xmlParserCtxtPtr>(ctx);
  if (auto* state = static_cast<ParseState*>(ctxt->_private)) state->sawDoctype = true;
  xmlStopParser(ctxt);
}

struct CtxtDeleter {
  void operator()(xmlParserCtxt* c) const { xmlFreeParserCtxt(c); }
};

}  // namespace

CZXmlDoc::CZXmlDoc() { RegisterEncodings(); }

CZXmlDoc::~CZXmlDoc() { Close(); }

int CZXmlDoc::InitCom() { return 1; }

int CZXmlDoc::Create() {
  InitCom();
  Close();
  doc_ = xmlNewDoc(BAD_CAST "1.0");
  return doc_ ? 1 : 0;
}

void CZXmlDoc::FreeContent() {
  for (CZXmlNode n : loose_) {
    // An element that has since been put under a parent is freed with that tree. The others must
    // go before doc_, because xmlFreeNode looks into the document's dictionary.
    if (!n->parent) xmlFreeNode(n);
  }
  loose_.clear();
  if (doc_) xmlFreeDoc(doc_);
  doc_ = nullptr;
  root_ = nullptr;
}

void CZXmlDoc::Close() { FreeContent(); }

int CZXmlDoc::LoadXml(const std::string& text) {
  if (!doc_) return 0;
  // This check and the next run before FreeContent, so a refused text leaves the old content in
  // place. The match is exact: a leading blank or byte order mark already fails it.
  if (text.size() < kDeclarationLength || std::memcmp(text.data(), kDeclarationStart, kDeclarationLength) != 0)
    return 0;
  // xmlCtxtReadMemory takes the size as an int.
  if (text.size() > static_cast<size_t>(INT32_MAX)) return 0;

  // The content is replaced whatever the outcome, as a failed load leaves
  // the document empty.
  FreeContent();

  std::unique_ptr<xmlParserCtxt, CtxtDeleter> ctxt(xmlNewParserCtxt());
  xmlDocPtr parsed = nullptr;
  ParseState state;
  if (ctxt) {
    ctxt->_private = &state;
    ctxt->sax->internalSubset = OnInternalSubset;
    // XML_PARSE_IGNORE_ENC makes the "CP932" passed below win over the declaration. Without
    // XML_PARSE_NOENT entity references are not substituted, and XML_PARSE_NOCDATA turns CDATA
    // sections into plain text nodes.
    const int options = XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING | XML_PARSE_NOBLANKS |
                        XML_PARSE_IGNORE_ENC | XML_PARSE_NOCDATA;
    parsed = xmlCtxtReadMemory(ctxt.get(), text.data(), static_cast<int>(text.size()), nullptr, "CP932", options);
    // A tree can come back although the parser was stopped, so the DOCTYPE flag is tested as well
    // as well-formedness.
    if (parsed && (state.sawDoctype || !ctxt->wellFormed)) {
      xmlFreeDoc(parsed);
      parsed = nullptr;
    }
  }
  if (!parsed) {
    // An empty document takes the place of the failed one, so AddElement and a further LoadXml
    // still work.
    doc_ = xmlNewDoc(BAD_CAST "1.0");
    return 0;
  }
  doc_ = parsed;
  return 1;
}

std::string CZXmlDoc::GetXml() const {
  if (!doc_ || !doc_->children) return {};
  xmlChar* mem = nullptr;
  int size = 0;
  // The declaration says Shift_JIS, while the alias sends the bytes through the CP932 converter.
  // The buffer is allocated by libxml2 and has to be released with xmlFree.
  xmlDocDumpMemoryEnc(doc_, &mem, &size, kTextEncoding);
  std::string out;
  if (mem) {
    out.assign(reinterpret_cast<const char*>(mem), static_cast<size_t>(size));
    xmlFree(mem);
  }
  return out;
}

CZXmlNode CZXmlDoc::GetRoot() {
  if (!doc_) throw CZXmlError("CZXmlDoc::GetRoot: no document");
  // A null result is looked up again on the next call, so a root added later is still found. Once
  // found, the root stays cached until FreeContent.
  if (!root_) root_ = xmlDocGetRootElement(doc_);
  return root_;
}

CZXmlNode CZXmlDoc::AddElement(CZXmlNode parent, const std::string& name, const std::string& ns) {
  if (!doc_) throw CZXmlError("CZXmlDoc::AddElement: no document");
  const std::string uname = ToBstr(name);
  xmlNodePtr node = xmlNewDocNode(doc_, nullptr, X(uname), nullptr);
  if (!node) return nullptr;
  if (!ns.empty()) {
    const std::string uns = ToBstr(ns);
    // A qualified name "p:local" keeps its prefix for the namespace.
    std::string prefix;
    // With a namespace, "p:item" becomes local name "item" with prefix "p". Without one, the name
    // is kept whole, colon included.
    const size_t colon = uname.find(':');
    if (colon != std::string::npos) {
      prefix = uname.substr(0, colon);
      xmlNodeSetName(node, X(uname.substr(colon + 1)));
    }
    xmlNsPtr n = xmlNewNs(node, X(uns), prefix.empty() ? nullptr : X(prefix));
    if (n) xmlSetNs(node, n);
  }
  if (parent)
    xmlAddChild(parent, node);
  else
    loose_.push_back(node);
  return node;
}

int CZXmlDoc::SetAttr(CZXmlNode element, const std::string& name, const std::string& value) {
  if (!element) throw CZXmlError("CZXmlDoc::SetAttr: null element");
  std::string uname, uvalue;
  // Both texts are converted before the element is touched, so a failure leaves it unchanged.
  if (!cp932::ToUtf8(name, uname) || !cp932::ToUtf8(value, uvalue)) return 0;
  // xmlValidateName gives 0 for a valid name; names such as "a b" or "1x" are refused. An empty
  // value is allowed.
  if (uname.empty() || xmlValidateName(X(uname), 0) != 0) return 0;
  xmlSetProp(element, X(uname), X(uvalue));
  return 1;
}

int CZXmlDoc::SetAttrChecked(CZXmlNode element, const std::string& name, const std::string& value) {
  if (!element) return 0;
  return SetAttr(element, name, value);
}

std::string CZXmlDoc::GetAttr(CZXmlNode element, const std::string& name) const {
  // SelectNodes can also return text or attribute nodes, which have no attributes of their own.
  if (!element || element->type != XML_ELEMENT_NODE) return {};
  std::string uname;
  if (!cp932::ToUtf8(name, uname)) return {};
  xmlChar* v = xmlGetProp(element, X(uname));
  if (!v) return {};
  std::string out = FromXmlChars(v);
  xmlFree(v);
  return out;
}

CZXmlNodeList CZXmlDoc::SelectNodes(CZXmlNode element, const std::string& pattern) const {
  if (!element) throw CZXmlError("CZXmlDoc::SelectNodes: null element");
  CZXmlNodeList out;
  std::string upattern;
  if (!cp932::ToUtf8(pattern, upattern) || upattern.empty()) return out;
  xmlXPathContextPtr ctx = xmlXPathNewContext(element->doc ? element->doc : doc_);
  if (!ctx) return out;
  // Errors of a pattern that does not parse are not shown.
  ctx->error = [](void*, xmlErrorPtr) {};
  // Relative patterns start at this element, those beginning with "/" at the document. No prefixes
  // are registered, so a pattern such as "p:item" fails and gives an empty list.
  ctx->node = element;
  xmlXPathObjectPtr res = xmlXPathEvalExpression(X(upattern), ctx);
  if (res) {
    // An expression that yields a number, string or boolean, such as "count(*)", gives an empty
    // list.
    if (res->type == XPATH_NODESET && res->nodesetval) {
      for (int i = 0; i < res->nodesetval->nodeNr; ++i) out.push_back(res->nodesetval->nodeTab[i]);
    }
    xmlXPathFreeObject(res);
  }
  xmlXPathFreeContext(ctx);
  return out;
}

std::string CZXmlDoc::NodeName(CZXmlNode node) {
  // libxml2 keeps the prefix apart from the name, so an element made as "p:item" in a namespace
  // gives "item".
  if (!node || !node->name) return {};
  return FromXmlChars(node->name);
}

std::string CZXmlDoc::NodeText(CZXmlNode node) {
  if (!node) return {};
  xmlChar* c = xmlNodeGetContent(node);
  std::string out = FromXmlChars(c);
  if (c) xmlFree(c);
  return out;
}

// Throws on bad text where SetAttr gives 0, so AddElement raises an exception for a name that is
// not valid CP932.
std::string CZXmlDoc::ToBstr(const std::string& cp932Text) { return cp932::ToUtf8OrThrow(cp932Text); }

std::string CZXmlDoc::ToCString(const std::string& utf8) { return cp932::FromUtf8OrThrow(utf8); }
