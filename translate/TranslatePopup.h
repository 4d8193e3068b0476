#pragma once

#include "platform/Vec.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

class IWebRequest;
class IWebRequests;
class LazyDefinitions;
class Node;
class Setting;

// The content of the translation popup: each showing puts up the word and, under it at once,
// its definition from the definitions file. When the chosen language is not the words' own
// the translation line follows: "Loading...", then one fetch from the translation endpoint
// writes the translation, or a short line saying it failed (the transfer's own error goes to
// the log) with a retry control beside it; an answer that cannot be read fails the same way.
// In the words' own language nothing is fetched and the translation line is not shown. Both
// languages are the settings'; the word is the one last handed to Lookup, or the settings'
// own word before any. At most one fetch runs; a new showing stops the one before.
class TranslatePopup {
public:
    static constexpr const char* kLoading = "Loading...";
    static constexpr const char* kBadLanguage = "Unsupported language code";
    static constexpr const char* kFailed = "Couldn't translate. Check the connection.";

    // `word` and `transWord` are text nodes of the popup; `host` is the endpoint's host with
    // an optional :port, reached over HTTPS. `web` and `setting` must outlive the popup.
    TranslatePopup(Node* word, Node* transWord, IWebRequests& web, std::string host,
                   const Setting& setting);
    ~TranslatePopup();
    TranslatePopup(const TranslatePopup&) = delete;
    TranslatePopup& operator=(const TranslatePopup&) = delete;

    Node* word;
    Node* transWord;
    // Shown only while a failed fetch is up; the layout wires it to Retry.
    Node* retry = nullptr;
    // The definition's label, and its place and size alone or above a translation.
    struct DefinitionPlace {
        Vec3 at{};
        float fontSize = 0.24f;
    };
    Node* definition = nullptr;
    DefinitionPlace definitionAlone;
    DefinitionPlace definitionAboveTranslation;
    // What is shown only with a translation: the line, its divider, the retry control.
    Node* translation = nullptr;
    // The popup's title, for a definition alone and for one with its translation.
    Node* title = nullptr;
    std::string titleAlone = "DEFINITION";
    std::string titleTranslating = "TRANSLATE";
    // Where definitions come from; none: every word shows as having none.
    LazyDefinitions* definitions = nullptr;

    // The word the next showings translate (a found word the player tapped).
    void Lookup(std::string w);
    const std::string& Word() const;
    // Each time the popup starts to show.
    void OnStart();
    void Translate();
    void IETranslate();
    // Tries the same word again, as a new showing does.
    void Retry();
    // The popup starts to hide: a fetch still running is stopped, so no late answer writes
    // into a hidden popup.
    void Stop();
    bool Fetching() const;
    // The chosen language is another than the words' own, so a translation is shown.
    bool Translates() const;

    // https://HOST/translate_a/single?client=gtx&sl=FROM&tl=TO&dt=t&q=WORD with only the word
    // escaped.
    static std::string RequestUrl(std::string_view host, std::string_view from, std::string_view to,
                                  std::string_view word);
    // Letters, digits and hyphens: a code that needs no escaping and cannot add to the query.
    static bool IsLanguageCode(std::string_view code);

private:
    void Finish();
    void Fail(const std::string& reason);
    static void Show(Node* label, const std::string& text);

    IWebRequests& web;
    std::string host;
    const Setting& setting;
    std::optional<std::string> lookedUp;
    std::unique_ptr<IWebRequest> www;
};
