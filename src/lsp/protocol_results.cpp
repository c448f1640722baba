/*
 * Builds the JSON of the server's results: its capabilities, hovers, completion lists and code
 * actions. Ranges and diagnostics go through the shared writers, so they look the same here as in
 * other messages. The functions only read their arguments and keep nothing between calls.
 */
#include "lsp/protocol_results.h"

#include "lsp/semantic_tokens.h"
#include "support/version.h"

namespace decktag {

namespace {

// The protocol's number for changes sent as ranges of the text.
constexpr int kIncrementalSync = 2;

Json textEditJson(const TextEdit& edit) {
  return Json{{"range", rangeJson(edit.range)}, {"newText", edit.newText}};
}

}  // namespace

// The encoding announced here must be the one positions are later converted with, since the client
// counts characters by this answer.
Json initializeResultJson(PositionEncoding encoding) {
  const Json capabilities{
      {"positionEncoding", encodingName(encoding)},
      {"textDocumentSync", {{"openClose", true}, {"change", kIncrementalSync}}},
      {"hoverProvider", true},
      {"completionProvider", Json::object()},
      {"codeActionProvider", {{"codeActionKinds", Json::array({"quickfix"})}}},
      {"documentSymbolProvider", true},
      {"inlayHintProvider", true},
      {"semanticTokensProvider",
       {{"legend", semanticTokensLegendJson()},
        {"full", true},
        {"range", true}}},
      {"foldingRangeProvider", true}};
  return Json{{"capabilities", capabilities},
              {"serverInfo",
               {{"name", "decktag-lsp"}, {"version", std::string(kVersion)}}}};
}

Json hoverJson(const std::optional<Hover>& hover) {
  if (!hover) return nullptr;
  return Json{{"contents", {{"kind", "plaintext"}, {"value", hover->text}}},
              {"range", rangeJson(hover->range)}};
}

Json completionListJson(const std::vector<CompletionItem>& items) {
  Json list = Json::array();
  for (const CompletionItem& item : items) {
    list.push_back(Json{{"label", item.label},
                        {"kind", static_cast<int>(item.kind)},
                        {"detail", item.detail},
                        {"textEdit", textEditJson(item.edit)}});
  }
  // With isIncomplete false the client may narrow this list itself as the user types on, without
  // asking again.
  return Json{{"isIncomplete", false}, {"items", std::move(list)}};
}

Json codeActionsJson(const std::vector<CodeAction>& actions,
                     const std::string& uri) {
  Json list = Json::array();
  for (const CodeAction& action : actions) {
    // The protocol maps each document's URI to a list of edits, so the single edit still needs an
    // array around it; Json::array makes that explicit where bare braces could be read otherwise.
    Json edit{{"changes", {{uri, Json::array({textEditJson(action.edit)})}}}};
    list.push_back(
        Json{{"title", action.title},
             {"kind", "quickfix"},
             {"diagnostics", Json::array({diagnosticJson(action.diagnostic)})},
             {"isPreferred", action.preferred},
             {"edit", std::move(edit)}});
  }
  return list;
}

}  // namespace decktag
