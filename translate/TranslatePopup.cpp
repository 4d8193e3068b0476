/*
 * Each showing runs OnStart, which fills in the word and definition and, when the two language
 * codes differ, goes on through Translate and IETranslate to one web request. The request's
 * callback lands in Finish, which writes the translation or hands the reason to Fail. www holds
 * the request, and resetting it is how a running fetch is given up.
 */
#include "translate/TranslatePopup.h"

#include "platform/IWebRequests.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/UrlEscape.h"
#include "settings/Setting.h"
#include "translate/LazyDefinitions.h"
#include "translate/TranslateResponse.h"

#include <algorithm>
#include <cctype>

namespace {
// A translation comes from outside; in the log it stays on one line.
std::string OneLine(std::string text) {
    // Bytes below 0x20 and 0x7F become spaces. The cast keeps UTF-8 bytes of 0x80 and up, negative
    // where char is signed, from being taken for control characters.
    std::replace_if(
        text.begin(), text.end(),
        [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; }, ' ');
    return text;
}
} // namespace

TranslatePopup::TranslatePopup(Node* word, Node* transWord, IWebRequests& web, std::string host,
                               const Setting& setting)
    : word(word), transWord(transWord), web(web), host(std::move(host)), setting(setting) {}

TranslatePopup::~TranslatePopup() = default;

void TranslatePopup::Lookup(std::string w) {
    lookedUp = std::move(w);
}

const std::string& TranslatePopup::Word() const {
    // A lookup of an empty word still counts, as lookedUp then holds a value.
    return lookedUp ? *lookedUp : setting.wordsource;
}

void TranslatePopup::OnStart() {
    // Only Fail turns this control on, so one left from an earlier failure goes off here.
    if (retry != nullptr) {
        retry->active = false;
    }
    // Asked once, so the definition's place, the title and the translation line agree within a
    // showing.
    const bool translates = Translates();
    Show(word, Word());
    if (definition != nullptr) {
        Show(definition, definitions != nullptr ? definitions->Shown(Word())
                                                : std::string(LazyDefinitions::kNone));
        const DefinitionPlace& place = translates ? definitionAboveTranslation : definitionAlone;
        definition->position = place.at;
        definition->text->fontSize = place.fontSize;
    }
    if (translation != nullptr) {
        translation->active = translates;
    }
    if (title != nullptr && title->text) {
        title->text->text = translates ? titleTranslating : titleAlone;
    }
    if (!translates) {
        // English into English says nothing new; no request leaves the game.
        www.reset();
        Show(transWord, "");
        return;
    }
    // Has to come before Translate, which may at once replace it with kBadLanguage.
    Show(transWord, kLoading);
    Translate();
}

bool TranslatePopup::Translates() const {
    return setting.transTo != setting.transFrom;
}

void TranslatePopup::Translate() {
    // Releasing the request stops its transfer; its answer can no longer arrive.
    www.reset();
    IETranslate();
}

void TranslatePopup::IETranslate() {
    const std::string& from = setting.transFrom;
    const std::string& to = setting.transTo;
    // The codes go into the URL unescaped, so they are checked first. A bad one sends no request
    // and, unlike Fail, leaves the retry control hidden.
    if (!IsLanguageCode(from) || !IsLanguageCode(to)) {
        Show(transWord, kBadLanguage);
        Log::Write(std::string(kBadLanguage) + ": '" + OneLine(from) + "' to '" + OneLine(to) +
                   "'");
        return;
    }
    const std::string url = RequestUrl(host, from, to, Word());
    // The callback captures this; www is a member, so the request is released with the popup.
    www = web.Get(url, [this] { Finish(); });
    Log::Write(url);
}

void TranslatePopup::Retry() {
    OnStart();
}

void TranslatePopup::Stop() {
    www.reset();
}

bool TranslatePopup::Fetching() const {
    // False before the first request and after a reset, as well as once the answer is in.
    return www && !www->Done();
}

void TranslatePopup::Finish() {
    // Switched off without a hide (all popups reset at once): nothing writes into it.
    if (!transWord->ActiveInHierarchy()) {
        return;
    }
    if (const auto& error = www->Error()) {
        Fail(*error);
        return;
    }
    const auto text = TranslateResponse::Read(www->Body());
    if (!text) {
        Fail("an answer that is not a translation (" + std::to_string(www->Body().size()) +
             " bytes)");
        return;
    }
    Show(transWord, *text);
    Log::Write(OneLine(*text));
}

void TranslatePopup::Fail(const std::string& reason) {
    // The transfer's own words mean little to a player; they go to the log.
    Show(transWord, kFailed);
    if (retry != nullptr) {
        retry->active = true;
    }
    Log::Write("translation failed: " + OneLine(reason));
}

void TranslatePopup::Show(Node* label, const std::string& text) {
    // A node without a text part gets one here, so the labels need not carry one beforehand.
    if (!label->text) {
        label->text.emplace();
    }
    label->text->text = text;
}

std::string TranslatePopup::RequestUrl(std::string_view host, std::string_view from,
                                       std::string_view to, std::string_view word) {
    std::string url = "https://";
    url.append(host);
    url.append("/translate_a/single?client=gtx&sl=");
    url.append(from);
    url.append("&tl=");
    url.append(to);
    url.append("&dt=t&q=");
    url.append(UrlEscape::Escape(word));
    return url;
}

bool TranslatePopup::IsLanguageCode(std::string_view code) {
    // An empty code fails too. `zh-CN` passes, while `en&q` fails on the '&'.
    return !code.empty() && code.size() <= 16 &&
           std::all_of(code.begin(), code.end(),
                       [](unsigned char c) { return std::isalnum(c) || c == '-'; });
}
