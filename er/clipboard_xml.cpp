// The clipboard text of copied diagram elements: an XML document whose
// root "Root" (ER_TITLE, XML_FORM="KRN_ER") holds one "ENTITY" per
// selected element with the figure's own element, its drawing attributes
// and its points. The text is outside input when pasted: the XML reader
// refuses a DOCTYPE and every number is read by checked conversion.
#include "er/editing_model.h"

#include "platform/prompts.h"

namespace {

constexpr const char* kStartText = "<?xml version=\"1.0\" encoding=\"Shift_JIS\"?>\n<Root/>";

}  // namespace

int CZEREntityArray::CheckCopy(int ask) {
  bool removed = false;
  for (int i = selection_.GetSize() - 1; i >= 0; --i) {
    CZEntity* e = selection_.GetAt(i);
    if (e->GetType() != kEntRelation) continue;
    for (int j = 0; j < e->GetLinkCount(); ++j) {
      if (!IsSelected(e->GetLink(j))) {
        Deselect(e);
        removed = true;
        break;
      }
    }
  }
  if (!removed || ask == 0) return 1;
  if (!HasSelection()) {
    Prompts().Message(kNoTableMessage);
    return 0;
  }
  const PromptAnswer a = Prompts().Message(std::string(kNoTableMessage) + kContinueMessage, PromptButtons::kYesNo);
  return a == PromptAnswer::kYes ? 1 : 0;
}

std::string CZEREntityArray::WriteClipboardXml(const std::string& title) {
  try {
    CZXmlDoc doc;
    if (!doc.Create() || !doc.LoadXml(kStartText)) return {};
    CZXmlNode root = doc.GetRoot();
    if (!root) return {};
    WriteXmlEntities(doc, root, title);
    return doc.GetXml();
  } catch (const std::exception&) {
    return {};
  }
}

void CZEREntityArray::WriteXmlEntities(CZXmlDoc& doc, CZXmlNode root, const std::string& title) {
  ClearCopyIds();
  RenumberIds();
  doc.SetAttr(root, "ER_TITLE", title);
  doc.SetAttr(root, "XML_FORM", kXmlForm);
  for (int i = 0; i < selection_.GetSize(); ++i) selection_.GetAt(i)->WriteXml(doc, doc.AddElement(root, "ENTITY"));
}

std::string CZEREntityArray::ReadClipboardXml(const std::string& text) {
  try {
    CZXmlDoc doc;
    if (!doc.Create() || !doc.LoadXml(text)) return {};
    return ReadXmlEntities(doc, doc.GetRoot());
  } catch (const std::exception&) {
    return {};
  }
}

std::string CZEREntityArray::ReadXmlEntities(CZXmlDoc& doc, CZXmlNode root) {
  if (!root) return {};
  DeselectAll();
  ClearEditStates();
  ClearCopyIds();
  const std::string title = doc.GetAttr(root, "ER_TITLE");
  if (doc.GetAttr(root, "XML_FORM") != kXmlForm) return {};
  for (CZXmlNode node : doc.SelectNodes(root, "ENTITY")) {
    CZEntity* e = NewEntity();
    if (e->ReadXml(doc, node)) {
      Select(e);
      e->SetEditState(1);
    } else {
      DeleteEntity(e);
    }
  }
  selection_.RelinkRelationEnds();
  selection_.RebuildLinks();
  return title;
}
