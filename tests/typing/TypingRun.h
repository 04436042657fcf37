#pragma once
// One family's run of typing sequences: each sequence gets a fresh window in the regional
// settings its seed picks, a fixed clock and time-zone table, real message boxes answered
// as a person answers them, and the checks of its family after every action and at the
// end. A failing sequence prints its seed and its action list, shrunk to the shortest
// list that still fails when TARVIK_TYPING_SHRINK is set.
#include "TypingTestUtil.h"

namespace tarvik::test::typing {

// Keeps Qt's warnings about item views and editors while it lives, with the action
// they came in, for the reports (they fail nothing); every message goes on to the
// handler before.
class WarningCatch {
public:
    explicit WarningCatch(std::vector<std::string>& Into)
    {
        fInto = &Into;
        fPrevious = qInstallMessageHandler(&Handle);
    }
    ~WarningCatch()
    {
        qInstallMessageHandler(fPrevious);
        fInto = nullptr;
    }
    WarningCatch(const WarningCatch&) = delete;
    WarningCatch& operator=(const WarningCatch&) = delete;

    static inline std::string action;

private:
    static void Handle(QtMsgType Type, const QMessageLogContext& Context, const QString& Text)
    {
        if (fInto && Type == QtWarningMsg &&
            (Text.contains(QLatin1String("editor")) || Text.contains(QLatin1String("QAbstractItemView"))))
            fInto->push_back(Utf8Of(Text) + " (at " + action + ")");
        if (fPrevious) fPrevious(Type, Context, Text);
    }
    static inline std::vector<std::string>* fInto = nullptr;
    static inline QtMessageHandler fPrevious = nullptr;
};

class TypingRun {
public:
    explicit TypingRun(const Column& C) : column(C) {}
    virtual ~TypingRun() = default;
    TypingRun(const TypingRun&) = delete;
    TypingRun& operator=(const TypingRun&) = delete;

    // Runs one sequence, generated from Seed or the Fixed list; the failures it found.
    std::vector<std::string> Run(std::uint32_t Seed, const std::vector<Action>* Fixed = nullptr)
    {
        failures.clear();
        log.clear();
        shown.clear();
        warnings.clear();
        WarningCatch catcher(warnings);
        GlobalsGuard globals;
        UseLocale(LocaleFor(Seed));
        TScopedClock clock{EncodeDateTime(2011, 6, 15, 10, 0, 0, 0)};
        ZoneTable zones;
        const Vocabulary vocab = VocabularyFor(column.What);
        Generator gen(Seed, column.What, vocab, Geo());
        {
            Hands hands;
            fHands = &hands;
            Open(gen, vocab);
            {
                ModalAnswerer boxes;
                ErrorWatch errors;
                boxes.SetOnShown([&](QWidget* Box) {
                    // A dialog the person asked for (the colour picker's custom colour)
                    // is answered, and is no message.
                    auto* mb = qobject_cast<QMessageBox*>(Box);
                    if (!mb) return;
                    shown.push_back(Utf8Of(mb->text()));
                    OnBox();
                });
                const int count = Fixed ? static_cast<int>(Fixed->size()) : gen.Int(6, 40);
                for (int i = 0; i < count && failures.empty(); ++i)
                    Perform(Fixed ? (*Fixed)[static_cast<std::size_t>(i)] : i == 0 ? gen.Start() : gen.Next(Now()));
                if (failures.empty()) End(gen);
                if (failures.empty()) Final();
                for (const std::string& e : errors.Stray)
                    Fail("an error that is not the editor's reached the event loop: " + e);
                Close();
                if (QWidget* modal = QApplication::activeModalWidget()) {
                    Fail("a modal window was left open: " + Utf8Of(modal->windowTitle()));
                    modal->close();
                }
            }
            fHands = nullptr;
        }
        Settle();
        return failures;
    }

    // Runs Count sequences, seeded First, First + 1, ...; reports each failing one (the
    // first three). TARVIK_TYPING_ACTIONS replays one action list instead.
    void RunSeeds(std::uint32_t First, int Count, const char* Family)
    {
        if (const char* actions = std::getenv("TARVIK_TYPING_ACTIONS"); actions && *actions) {
            if (const char* start = std::getenv("TARVIK_TYPING_START")) startText = FromUtf8(start);
            std::vector<Action> list = Parse(actions);
            std::vector<std::string> found = Run(First, &list);
            if (!found.empty() && EnvFlag("TARVIK_TYPING_SHRINK")) Shrink(First, list, found);
            if (EnvInt("TARVIK_TYPING_VERBOSE", 0) > 0 || !found.empty())
                std::printf("%s\n", Report(Family, First, list, found).c_str());
            if (!found.empty()) ADD_FAILURE() << Report(Family, First, list, found);
            return;
        }
        int failing = 0;
        for (int i = 0; i < Count && failing < 3; ++i) {
            const std::uint32_t seed = First + static_cast<std::uint32_t>(i);
            std::vector<std::string> found = Run(seed);
            if (EnvInt("TARVIK_TYPING_VERBOSE", 0) > 0)
                std::printf("%s\n", Report(Family, seed, log, found).c_str());
            if (found.empty()) continue;
            ++failing;
            std::vector<Action> actions = log;
            if (EnvFlag("TARVIK_TYPING_SHRINK")) Shrink(seed, actions, found);
            ADD_FAILURE() << Report(Family, seed, actions, found);
        }
    }

    std::string Report(const char* Family, std::uint32_t Seed, const std::vector<Action>& Actions,
                       const std::vector<std::string>& Found) const
    {
        std::ostringstream os;
        os << Family << " " << column.Name << ": seed " << Seed << " (" << LocaleFor(Seed) << ")\n"
           << "  actions: " << ToText(Actions) << "\n";
        for (const std::string& f : Found) os << "  - " << f << "\n";
        for (const std::string& m : shown) os << "  message: " << m << "\n";
        for (const std::string& w : warnings) os << "  Qt warning: " << w << "\n";
        const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
        const std::string filter = test ? std::string(test->test_suite_name()) + "." + test->name() : "";
        os << "  replay: TARVIK_TYPING_SEED=" << Seed << " TARVIK_TYPING_ACTIONS='" << ToText(Actions) << "'";
        if (startText) os << " TARVIK_TYPING_START='" << ToUtf8(*startText) << "'";
        os << " test_typing --gtest_filter='" << filter << "'";
        return os.str();
    }

    // The actions performed by the last run, the endings included.
    std::vector<Action> log;
    // The messages shown in the last run, and what Qt warned about (each with the action).
    std::vector<std::string> shown, warnings;
    // The text every cell under test starts with, in place of the seed's choice (for
    // replays that must not depend on the samples).
    std::optional<String> startText;

protected:
    virtual Geometry Geo() const = 0;
    // A fresh window, its cells (or editor) set up; the locale is in force.
    virtual void Open(Generator& Gen, const Vocabulary& Vocab) = 0;
    virtual void Close() = 0;
    virtual Moment Now() = 0;
    // The editor the person works in now (null when none is open).
    virtual QWidget* OpenEditor() = 0;
    // Clicks on cells, away and on the editor; the rest is the same for every family.
    virtual void Click(const Action& A) = 0;
    virtual void Before() = 0;
    virtual void After(const Action& A, int Boxes) = 0;
    virtual void OnBox() = 0;
    // Ends the sequence: popups closed, the edit ended plainly, a refused edit cancelled.
    virtual void End(Generator& Gen) = 0;
    virtual void Final() = 0;
    // The state after an action, for the verbose trace.
    virtual std::string Trace() = 0;

    void Fail(const std::string& What) { failures.push_back(What); }

    void Perform(const Action& A)
    {
        log.push_back(A);
        WarningCatch::action = std::to_string(log.size()) + ": " + ToText(A);
        Before();
        const std::size_t before = shown.size();
        const bool listWasOpen = OpenList() != nullptr;
        switch (A.Kind) {
        case Act::Type: Hands::Type(A.Text); break;
        case Act::Paste: Hands::Paste(A.Text); break;
        case Act::Key: Hands::Key(A.VK, A.Shift); break;
        case Act::Click:
        case Act::Away:
        case Act::Editor: Click(A); break;
        case Act::Spin: Hands::Spin(OpenEditor(), A.A); break;
        case Act::Item: fHands->Item(A.A); break;
        case Act::Arrow: fHands->Arrow(OpenEditor()); break;
        case Act::Part: Hands::Part(OpenEditor(), A.A); break;
        }
        Settle();
        if (!listWasOpen && OpenList()) fHands->ListOpened();
        After(A, static_cast<int>(shown.size() - before));
        if (EnvInt("TARVIK_TYPING_VERBOSE", 0) > 1) std::printf("    %-24s %s\n", ToText(A).c_str(), Trace().c_str());
    }

    const Column& column;
    std::vector<std::string> failures;

private:
    // Drops actions while the run still fails the same way.
    void Shrink(std::uint32_t Seed, std::vector<Action>& Actions, std::vector<std::string>& Found)
    {
        // The same fault: the same words of the check, whatever values they name.
        auto kind = [](const std::string& F) {
            std::string r, word;
            bool plain = true;
            for (char c : F + ' ') {
                if (c == ' ') {
                    if (plain && !word.empty()) r += word + ' ';
                    word.clear();
                    plain = true;
                } else {
                    word += c;
                    plain = plain && c >= 'a' && c <= 'z';
                }
            }
            return r;
        };
        const std::string wanted = kind(Found.front());
        for (std::size_t chunk = Actions.size() / 2; chunk >= 1; chunk /= 2) {
            for (std::size_t i = 0; i + chunk <= Actions.size();) {
                std::vector<Action> fewer = Actions;
                fewer.erase(fewer.begin() + static_cast<std::ptrdiff_t>(i),
                            fewer.begin() + static_cast<std::ptrdiff_t>(i + chunk));
                std::vector<std::string> f = Run(Seed, &fewer);
                if (!f.empty() && kind(f.front()) == wanted) {
                    Actions = fewer; // a replay ends the sequence again as it needs
                    Found = f;
                } else {
                    i += chunk;
                }
            }
            if (chunk == 1) break;
        }
        Run(Seed, &Actions); // the messages of the shrunk run, for the report
    }

    Hands* fHands = nullptr;
};

} // namespace tarvik::test::typing
