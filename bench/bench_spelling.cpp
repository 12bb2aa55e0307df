// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// What spelling costs the GUI thread while the user types.
//
// Documents here have a layout that does nothing, so that Qt's own relayout of the
// paragraph (paid with or without marks) stays out of the figures.
//
//   Key/0, Key/1     one key typed at the end of a 400-character body paragraph, in
//                    one of 1,000 documents that each have their marks attached (as the
//                    editor's 1,000 text blocks do); /0 without marks, /1 with them. The
//                    difference is what checking adds per key: the changed paragraph is
//                    split into words and looked up again (the dictionary's answers
//                    are remembered, so only a new word reaches Nuspell).
//   KeyNewWords      the same, every key finishing a word never seen before, so each
//                    key also asks Nuspell.
//   Underlines       the once-a-frame placing of a TextEdit's wavy lines after a key
//                    (three marked words in the paragraph); the key itself is not timed.
//   LongParagraphKey/0, /1  one key in the middle of a 2 MB paragraph without and with
//                    marks: the GUI thread's share (the marks move with the text, the
//                    text is copied for the worker once typing pauses).
//   LongParagraphCheck  the worker's whole check of that paragraph after a key, wall
//                    time from the end of the pause it waits for; guiMs is the GUI
//                    thread's CPU time meanwhile (copying the text out once, taking
//                    the marks back).

#include "AppEnvironment.h"
#include "SpellChecker.h"
#include "SpellingMarks.h"
#include "SpellingUnderlines.h"

#include <QAbstractTextDocumentLayout>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTextDocument>
#include <QtQml/QQmlExtensionPlugin>

#include <benchmark/benchmark.h>

#include <ctime>
#include <memory>
#include <vector>

Q_IMPORT_QML_PLUGIN(TovraPlugin)

namespace {

QTemporaryDir* s_dir = nullptr;

// A layout that lays out nothing: what is measured is the marks' work, not Qt's
// relayout of the paragraph, which the text view pays with or without them.
class NoLayout : public QAbstractTextDocumentLayout {
public:
    using QAbstractTextDocumentLayout::QAbstractTextDocumentLayout;
    void draw(QPainter*, const PaintContext&) override { }
    int hitTest(const QPointF&, Qt::HitTestAccuracy) const override { return -1; }
    int pageCount() const override { return 1; }
    QSizeF documentSize() const override { return {}; }
    QRectF frameBoundingRect(QTextFrame*) const override { return {}; }
    QRectF blockBoundingRect(const QTextBlock&) const override { return {}; }

protected:
    void documentChanged(int, int, int) override { }
};

std::unique_ptr<QTextDocument> plainDocument(const QString& text = {})
{
    auto document = std::make_unique<QTextDocument>();
    document->setDocumentLayout(new NoLayout(document.get()));
    if (!text.isEmpty())
        QTextCursor(document.get()).insertText(text);
    return document;
}

SpellChecker& checker()
{
    static SpellChecker* instance = [] {
        SpellChecker::Options options;
        options.dictionaryNames = {QStringLiteral("en_US")};
        options.dictionaryFolders = {QStringLiteral("/usr/share/hunspell")};
        options.personalListPath = s_dir->filePath(QStringLiteral("personal-dictionary.txt"));
        options.settingsPath = s_dir->filePath(QStringLiteral("settings.ini"));
        options.loadInBackground = false;
        return new SpellChecker(options);
    }();
    return *instance;
}

QString paragraph()
{
    QString text
        = QStringLiteral("Writing a first draft is mostly about keeping the pen moving, and there is "
                         "a wrold of difference between a page that exists and one that does not. ");
    while (text.size() < 400)
        text
            += QStringLiteral("Every sentence can be mended later; the blank page cannot be mended at all. ");
    return text;
}

struct Documents {
    std::vector<std::unique_ptr<QTextDocument>> documents;
    std::vector<std::unique_ptr<SpellingMarks>> marks;
    Documents(int count, bool withMarks)
    {
        for (int i = 0; i < count; ++i) {
            documents.push_back(plainDocument(paragraph()));
            if (withMarks) {
                marks.push_back(std::make_unique<SpellingMarks>(documents.back().get(), &checker()));
                marks.back()->setEditing(i == count / 2);
            }
        }
    }
};

void typeInto(benchmark::State& state, bool withMarks, bool newWords)
{
    Documents set(1000, withMarks);
    QTextDocument& document = *set.documents[500];
    SpellingMarks* marks = withMarks ? set.marks[500].get() : nullptr;
    QTextCursor cursor(&document);
    cursor.movePosition(QTextCursor::End);
    const QString letters = QStringLiteral("abcdefghijklmnopqrstuvwxyz");
    int n = 0;
    for (auto _ : state) {
        // Words of five letters, then a space; with newWords each word is new.
        const int i = n++;
        const QChar c = i % 6 == 5 ? QChar(u' ')
            : newWords             ? letters[(i / 6 / (i % 6 + 1) + i % 6 * 7) % 26]
                                   : QStringLiteral("sword")[i % 6];
        cursor.insertText(QString(c));
        if (marks)
            marks->setCursorPosition(cursor.position());
        if (document.characterCount() > 600) {
            state.PauseTiming();
            cursor.setPosition(400);
            cursor.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
            cursor.removeSelectedText();
            state.ResumeTiming();
        }
    }
}

void BM_Key(benchmark::State& state)
{
    typeInto(state, state.range(0) != 0, false);
}
BENCHMARK(BM_Key)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_KeyNewWords(benchmark::State& state)
{
    typeInto(state, true, true);
}
BENCHMARK(BM_KeyNewWords)->Unit(benchmark::kMicrosecond);

void BM_Underlines(benchmark::State& state)
{
    // The views use the app's checker, whose dictionary arrives from a worker thread.
    QElapsedTimer waited;
    waited.start();
    while (!SpellChecker::shared()->isAvailable() && waited.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    QQmlEngine engine;
    QQmlComponent component(&engine);
    component.setData(
        "import QtQuick\nimport Tovra\n"
        "TextEdit { id: edit; width: 700; wrapMode: TextEdit.Wrap; textFormat: TextEdit.PlainText\n"
        "  font.pixelSize: 16\n"
        "  property alias marks: marks; property alias underlines: underlines\n"
        "  SpellingMarks { id: marks; document: edit.textDocument }\n"
        "  SpellingUnderlines { id: underlines; anchors.fill: parent; marks: marks; textEdit: edit } }",
        QUrl());
    std::unique_ptr<QObject> edit(component.create());
    if (!edit) {
        state.SkipWithError(qPrintable(component.errorString()));
        return;
    }
    edit->setProperty("text", paragraph() + QStringLiteral(" teh end, agian."));
    auto* underlines = edit->property("underlines").value<SpellingUnderlines*>();
    QTextDocument* document = edit->property("textDocument").value<QQuickTextDocument*>()->textDocument();
    QTextCursor cursor(document);
    for (auto _ : state) {
        state.PauseTiming();
        cursor.setPosition(10);
        cursor.insertText(QStringLiteral("x"));
        state.ResumeTiming();
        underlines->updateNow();
        state.PauseTiming();
        cursor.setPosition(10);
        cursor.deleteChar();
        underlines->updateNow();
        state.ResumeTiming();
    }
    state.counters["underlined"] = underlines->count();
}
BENCHMARK(BM_Underlines)->Unit(benchmark::kMicrosecond);

double threadCpuMs()
{
    timespec now {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

QString longParagraph()
{
    QString text;
    const QString sentence = QStringLiteral("The quick brown fox jumps over the lazy dog, then naps. ");
    while (text.size() < 1024 * 1024) // 2 MB of UTF-16
        text += sentence;
    return text + QStringLiteral("A wrold apart.");
}

void BM_LongParagraphKey(benchmark::State& state)
{
    const std::unique_ptr<QTextDocument> owned = plainDocument();
    QTextDocument& document = *owned;
    std::unique_ptr<SpellingMarks> marks;
    if (state.range(0) != 0)
        marks = std::make_unique<SpellingMarks>(&document, &checker());
    QTextCursor cursor(&document);
    cursor.insertText(longParagraph());
    if (marks) {
        QSignalSpy finished(marks.get(), &SpellingMarks::longCheckFinished);
        finished.wait(30000);
        marks->setEditing(true);
    }
    for (auto _ : state) {
        cursor.setPosition(512 * 1024);
        cursor.insertText(QStringLiteral("x"));
        if (marks)
            marks->setCursorPosition(cursor.position());
        state.PauseTiming();
        cursor.deletePreviousChar();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LongParagraphKey)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_LongParagraphCheck(benchmark::State& state)
{
    const std::unique_ptr<QTextDocument> owned = plainDocument();
    QTextDocument& document = *owned;
    SpellingMarks marks(&document, &checker());
    QSignalSpy finished(&marks, &SpellingMarks::longCheckFinished);
    QTextCursor cursor(&document);
    cursor.insertText(longParagraph());
    finished.wait(30000);
    double guiMs = 0;
    for (auto _ : state) {
        cursor.setPosition(0);
        cursor.insertText(QStringLiteral("x"));
        QElapsedTimer timer;
        timer.start();
        const double guiBefore = threadCpuMs();
        // The check starts after the pause in typing it waits for.
        finished.wait(30000);
        guiMs += threadCpuMs() - guiBefore;
        state.SetIterationTime(
            double(timer.nsecsElapsed() - SpellingMarks::longCheckDelayMs * 1000000LL) / 1e9);
        cursor.setPosition(0);
        cursor.deleteChar();
        finished.wait(30000);
    }
    // The GUI thread's CPU time while the worker checked: handing the text over and
    // taking the marks back.
    state.counters["guiMs"] = guiMs / double(state.iterations());
}
BENCHMARK(BM_LongParagraphCheck)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    AppEnvironment::prepare();
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QTemporaryDir dir;
    s_dir = &dir;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
