// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

import QtQuick
import QtQuick.Controls
import QtTest
import Tovra

// The shell's views: its chips, alerts, the launch overlay and the main view.
Item {
    id: root
    width: 900
    height: 600

    Component { id: toggleComponent; TasksPanelToggleButton {} }
    Component {
        id: chipOnBackgroundComponent
        WindowDragArea {
            anchors.fill: parent
            property alias chip: chip
            IconChipButton { id: chip; x: 100; y: 100; icon: "textformat"; tip: "Heading" }
        }
    }
    Component { id: alertsComponent; AppAlerts { anchors.fill: parent } }
    Component { id: menuButtonComponent; AppMenuButton { x: 20; y: 20 } }
    Component { id: launchComponent; LaunchView { anchors.fill: parent } }
    Component { id: mainViewComponent; MainView { anchors.fill: parent } }
    // The main window's keyboard regions: the top bar over the main view.
    Component {
        id: regionsComponent
        Item {
            anchors.fill: parent
            property alias topBar: topBar
            property alias mainView: mainView
            MainView {
                id: mainView
                anchors.fill: parent
            }
            Row {
                id: topBar
                x: 14
                y: 12
                spacing: 12
                WindowControls {}
                AppMenuButton { objectName: "appMenuButton" }
            }
            KeyboardRegions {
                window: mainView.Window.window
                topBar: topBar
                document: mainView.documentRegion
                bottomBar: mainView.editor ? mainView.editor.bottomBar : null
                tasksPanel: mainView.editor ? mainView.editor.tasksPanel : null
                editor: mainView.editor ? mainView.editor.controller : null
            }
        }
    }
    Component { id: textFieldComponent; TextField {} }
    // The main view with the window's alerts over it.
    Component {
        id: writingComponent
        Item {
            anchors.fill: parent
            property alias mainView: mainView
            property alias alerts: alerts
            MainView { id: mainView; anchors.fill: parent }
            AppAlerts { id: alerts; anchors.fill: parent }
        }
    }

    function findChild(item, name) {
        if (!item)
            return null
        if (item.objectName === name)
            return item
        for (let i = 0; i < item.children.length; ++i) {
            const found = findChild(item.children[i], name)
            if (found)
                return found
        }
        return null
    }

    // The chips the shell places: over the window's background, and the tasks toggle.
    TestCase {
        name: "ShellChips"
        when: windowShown

        function init() { ShellTest.reset() }

        // The window's background under a chip never takes over the chip's press.
        function test_pressOnAChipNeverBecomesAWindowMove() {
            const background = createTemporaryObject(chipOnBackgroundComponent, root)
            const chip = background.chip
            mousePress(chip, 10, 14)
            for (let i = 1; i <= 10; ++i)
                mouseMove(background, 110 + 30 * i, 114 + 25 * i)
            verify(chip.pressed)
            verify(!background.moving)
            verify(!background.pressed)
            mouseRelease(background, 410, 364)
            verify(!chip.pressed)

            // A press on the background itself does start a move.
            mousePress(background, 600, 400)
            mouseMove(background, 640, 440)
            verify(background.moving)
            mouseRelease(background, 640, 440)
        }

        function test_tasksToggleFlipsThePanel() {
            const toggle = createTemporaryObject(toggleComponent, root)
            compare(TasksPanelShown.showTasksPanel, false)
            compare(toggle.tip, "Tasks")
            compare(toggle.icon, "sidebar.right")
            mouseClick(toggle)
            compare(TasksPanelShown.showTasksPanel, true)
            compare(toggle.tip, "Hide")
            compare(toggle.icon, "chevron.right")
            mouseClick(toggle)
            compare(TasksPanelShown.showTasksPanel, false)
            compare(toggle.tip, "Tasks")
        }
    }

    TestCase {
        name: "Alerts"
        when: windowShown

        function init() { ShellTest.reset() }

        function test_escapeDismissesAndClears_data() {
            return [
                { tag: "limit", raise: () => AppNotices.showDocLimitNudge = true, raised: () => AppNotices.showDocLimitNudge,
                  alert: "limitAlert", title: "Five is the limit.", button: "Fine" },
                { tag: "about", raise: () => AppNotices.showAbout = true, raised: () => AppNotices.showAbout,
                  alert: "aboutAlert", title: "Tovra", button: "Close" },
                { tag: "error", raise: () => ShellTest.raiseError("Save failed: disk full"), raised: () => AppNotices.hasLastError,
                  alert: "errorAlert", title: "", button: "Got it" },
            ]
        }

        function test_escapeDismissesAndClears(data) {
            const alerts = createTemporaryObject(alertsComponent, root)
            const alert = alerts[data.alert]
            verify(!alert.opened)
            data.raise()
            tryVerify(() => alert.opened, 1000)
            compare(alert.buttonText, data.button)
            if (data.title !== "")
                compare(alert.title, data.title)
            keyClick(Qt.Key_Escape)
            verify(!data.raised())
            tryVerify(() => !alert.visible, 1000)

            // Raised again later, it shows again.
            data.raise()
            tryVerify(() => alert.opened, 1000)
            keyClick(Qt.Key_Return)
            verify(!data.raised())
        }

        // News from elsewhere comes while the user types: it stays until its button
        // is clicked, and every key typed meanwhile goes into the document.
        function test_newsFromElsewhereLeavesTheKeysToTheDocument_data() {
            return [
                { tag: "external copy", raise: () => ShellTest.keepExternalCopy("/home/u/data.json.external-20260101-120000"),
                  raised: () => AppNotices.keptExternalCopies.length > 0,
                  alert: "externalCopyAlert", title: "Someone else wrote to your file.",
                  message: "/home/u/data.json.external-20260101-120000" },
                { tag: "word not saved", raise: () => ShellTest.failToSaveWord("Tovra"),
                  raised: () => AppNotices.unsavedWordMessage !== "",
                  alert: "unsavedWordAlert", title: "That word won't stick.", message: "it is a folder" },
            ]
        }

        function test_newsFromElsewhereLeavesTheKeysToTheDocument(data) {
            const scene = createTemporaryObject(writingComponent, root)
            AppState.createDocumentInCurrentSpace()
            tryVerify(() => scene.mainView.editor !== null
                      && scene.mainView.editor.controller.focusedBlockID !== "")
            const typing = root.Window.activeFocusItem
            keyClick("a")
            data.raise()
            const alert = scene.alerts[data.alert]
            tryVerify(() => alert.opened, 1000)
            compare(alert.title, data.title)
            verify(alert.message.indexOf(data.message) >= 0, alert.message)
            verify(typing.activeFocus)
            keyClick("b")
            keyClick(Qt.Key_Escape)
            keyClick("c")
            verify(alert.opened)
            verify(data.raised())
            mouseClick(findChild(alert.contentItem, "alertButton"))
            verify(!data.raised())
            tryVerify(() => !alert.visible, 1000)
            verify(typing.activeFocus)
            keyClick("d")
            compare(ShellTest.openDocumentContents()[0], "abcd")
        }

        function test_errorTitleIsAFreshVoiceLine() {
            const lines = ["Something broke. Not your fault. Probably.",
                           "That didn't work. Give it a second and try again before we both panic.",
                           "Nope. Something went wrong. Try again."]
            const alerts = createTemporaryObject(alertsComponent, root)
            let previous = ""
            for (let i = 0; i < 4; ++i) {
                ShellTest.raiseError("Save failed: disk full")
                tryVerify(() => alerts.errorAlert.opened, 1000)
                verify(lines.indexOf(alerts.errorAlert.title) >= 0, alerts.errorAlert.title)
                verify(alerts.errorAlert.title !== previous)
                compare(alerts.errorAlert.message, "Save failed: disk full")
                previous = alerts.errorAlert.title
                keyClick(Qt.Key_Escape)
                verify(!AppNotices.hasLastError)
                tryVerify(() => !alerts.errorAlert.visible, 1000)
            }
        }

        // An error already present when the window is built shows at once.
        function test_errorPresentAtStartShowsAtOnce() {
            ShellTest.raiseError("Failed to load your documents.")
            const alerts = createTemporaryObject(alertsComponent, root)
            verify(alerts.errorAlert.visible)
            compare(alerts.errorAlert.message, "Failed to load your documents.")
        }
    }

    // The app menu is built on Controls, which the first window does not wait for.
    TestCase {
        name: "AppMenu"
        when: windowShown

        function init() {
            ShellTest.reset()
            WindowState.launchSettled = false
        }
        function cleanup() { WindowState.launchSettled = false }

        // Asked for before the launch has settled, it loads there and then.
        function test_opensAtOnceBeforeTheLaunchSettles() {
            const button = createTemporaryObject(menuButtonComponent, root)
            // Nothing loads it on its own before the launch settles; no event marks
            // that, so this gives a background load the time to show up.
            wait(50)
            verify(button.menu === null)
            button.openFromKeyboard()
            verify(button.menu !== null)
            tryVerify(() => button.menu.opened, 1000)
            compare(button.menu.currentIndex, 0)
            keyClick(Qt.Key_Escape)
            tryVerify(() => !button.menu.visible, 1000)
        }

        // Dismissed, the menu gives the keys back to the field that had them.
        function test_escapeGivesTheKeysBack() {
            const field = createTemporaryObject(textFieldComponent, root, { x: 300, y: 300 })
            field.forceActiveFocus()
            const button = createTemporaryObject(menuButtonComponent, root)
            button.openFromKeyboard()
            tryVerify(() => button.menu.opened, 1000)
            verify(!field.activeFocus)
            keyClick(Qt.Key_Escape)
            tryVerify(() => !button.menu.visible, 1000)
            verify(field.activeFocus)
            keyClick(Qt.Key_A)
            compare(field.text, "a")
        }

        // Once the launch has settled, it loads in the background, shut.
        function test_loadsWhenTheLaunchSettles() {
            const button = createTemporaryObject(menuButtonComponent, root)
            verify(button.menu === null)
            WindowState.launchSettled = true
            tryVerify(() => button.menu !== null, 3000)
            verify(!button.menu.visible)
            mouseClick(button)
            tryVerify(() => button.menu.opened, 1000)
        }
    }

    // The views follow a change of language at once, and the menu grows to fit it.
    TestCase {
        name: "Language"
        when: windowShown

        function init() { ShellTest.reset() }
        function cleanup() { ShellTest.useLanguage("en", root) }

        function test_germanTextsOnScreen_data() {
            return [
                { tag: "limit alert", raise: () => AppNotices.showDocLimitNudge = true, alert: "limitAlert",
                  texts: ["Five is the limit.",
                          "You've got 5 docs in this space. Archive one first. Constraints breed creativity.", "Fine"],
                  german: ["Bei fünf ist Schluss.",
                           "Du hast 5 Dokumente in diesem Bereich. Archiviere zuerst eins. Grenzen machen kreativ.", "Na gut"] },
                { tag: "about alert", raise: () => AppNotices.showAbout = true, alert: "aboutAlert",
                  texts: ["Tovra", "Built by Tamsel. Fueled by espresso and poor decisions.", "Close"],
                  german: ["Tovra", "Gebaut von Tamsel. Angetrieben von Espresso und schlechten Entscheidungen.", "Schließen"] },
            ]
        }

        function test_germanTextsOnScreen(data) {
            const alerts = createTemporaryObject(alertsComponent, root)
            const alert = alerts[data.alert]
            data.raise()
            tryVerify(() => alert.opened, 1000)
            const shown = () => [alert.title, alert.message, alert.buttonText]
            compare(shown(), data.texts)
            ShellTest.useLanguage("de", root)
            compare(shown(), data.german)
            ShellTest.useLanguage("en", root)
            compare(shown(), data.texts)
        }

        function test_germanMenuFits() {
            ShellTest.useLanguage("de", root)
            const toggle = createTemporaryObject(toggleComponent, root)
            compare(toggle.tip, "Aufgaben")
            const button = createTemporaryObject(menuButtonComponent, root)
            button.openFromKeyboard()
            tryVerify(() => button.menu.opened, 1000)
            const menu = button.menu
            compare(menu.itemAt(0).text, "Neues Dokument")
            const texts = []
            for (let i = 0; i < menu.count; ++i) {
                const entry = menu.itemAt(i)
                texts.push(entry.text)
                verify(entry.implicitWidth <= menu.availableWidth, entry.text + " is cut off")
            }
            verify(texts.indexOf("Als Markdown exportieren…") >= 0, texts)
            keyClick(Qt.Key_Escape)
            tryVerify(() => !menu.visible, 1000)
        }
    }

    TestCase {
        name: "LaunchView"
        when: windowShown

        function init() { ShellTest.reset() }

        function test_overlayLiftsAfterASecond() {
            const launch = createTemporaryObject(launchComponent, root)
            // When the sequence started and when the overlay began to lift, on the wall clock.
            let shownAt = -1
            let liftedAt = -1
            launch.showFlameChanged.connect(() => { if (launch.showFlame) shownAt = Date.now() })
            launch.overlayVisibleChanged.connect(() => { if (!launch.overlayVisible) liftedAt = Date.now() })
            verify(launch.overlayPresent)
            // The main view is live underneath from the start.
            verify(launch.mainView.emptyStateLoader.item !== null)
            // The second counts from the first frames, which a busy machine delays.
            tryVerify(() => launch.showFlame && launch.showTitle, 5000)
            // The main view joined after the first frame, under the overlay, which
            // takes the pointer while it is there.
            verify(launch.joined)
            mouseClick(findChild(launch.mainView, "startWriting"))
            compare(ShellTest.documentCount(), 0)
            tryVerify(() => !launch.overlayVisible, 3000)
            // A second on the wall clock (a precise timer never fires early).
            verify(liftedAt - shownAt >= 995, "lifted after " + (liftedAt - shownAt) + " ms")
            tryVerify(() => !launch.overlayPresent, 3000)
            verify(WindowState.launchSettled)
            // Gone, it stays gone: nothing marks "never", so this looks a while later.
            wait(300)
            verify(!launch.overlayPresent)
        }
    }

    TestCase {
        name: "KeyboardRegions"
        when: windowShown

        function init() { ShellTest.reset() }

        function focused() { return root.Window.activeFocusItem }
        function inside(item, ancestor) {
            for (let at = item; at; at = at.parent) {
                if (at === ancestor)
                    return true
            }
            return false
        }

        // F6 and Tab at a region's edge go round the top bar, the document, the
        // bottom bar and the tasks panel; the document takes the caret back where
        // it was.
        function test_keysMoveBetweenTheRegions() {
            const scene = createTemporaryObject(regionsComponent, root)
            // With no document open, the document region is the empty state.
            keyClick(Qt.Key_F6)
            compare(focused().objectName, "startWriting")
            keyClick(Qt.Key_Space)
            tryVerify(() => scene.mainView.editor !== null)
            const editor = scene.mainView.editor
            const blockBar = findChild(editor, "blockBar_textLarge")
            tryVerify(() => editor.controller.focusedBlockID !== "")
            keyClick("T")
            keyClick(Qt.Key_Tab)       // a heading goes on to the body
            keyClick("a")
            keyClick("b")
            keyClick(Qt.Key_Backtab, Qt.ShiftModifier)
            compare(focused().objectName, "appMenuButton")
            keyClick(Qt.Key_Tab)       // back into the document, where the caret was
            keyClick("c")
            compare(editor.controller.title, "T")
            keyClick(Qt.Key_F6)
            verify(blockBar.activeFocus)
            keyClick(Qt.Key_F6)
            verify(inside(focused(), scene.topBar))
            keyClick(Qt.Key_F6, Qt.ShiftModifier)
            verify(blockBar.activeFocus)
            keyClick(Qt.Key_F6, Qt.ShiftModifier)
            keyClick("d")

            TasksPanelShown.showTasksPanel = true
            tryVerify(() => findChild(editor.tasksPanel, "quickAddField") !== null)
            keyClick(Qt.Key_F6)
            verify(blockBar.activeFocus)
            keyClick(Qt.Key_F6)
            compare(focused().objectName, "quickAddField")
            keyClick(Qt.Key_F6)
            verify(inside(focused(), scene.topBar))
            // Shift+Tab from the top bar's first control: the tasks panel's last one.
            keyClick(Qt.Key_Backtab, Qt.ShiftModifier)
            verify(inside(focused(), editor.tasksPanel))
            keyClick(Qt.Key_Tab)
            verify(inside(focused(), scene.topBar))

            compare(ShellTest.openDocumentContents(), ["T", "abcd"])
        }
    }

    TestCase {
        name: "MainView"
        when: windowShown

        function init() { ShellTest.reset() }

        function test_startWritingOpensANewDocument() {
            const view = createTemporaryObject(mainViewComponent, root)
            verify(view.emptyStateLoader.item !== null)
            verify(!view.editorLoader.item)
            const button = findChild(view, "startWriting")
            verify(button)
            const line = findChild(view, "emptyNote")
            verify(line.text.length > 0)
            mouseClick(button)
            compare(ShellTest.documentCount(), 1)
            verify(AppState.hasOpenDocument)
            compare(AppState.openDocumentTitle, "Untitled")
            verify(view.editorLoader.item !== null)
            compare(view.editorLoader.item.documentID, AppState.openDocumentID)
            verify(!view.emptyStateLoader.item)
        }

        // Another document gets a new editor; deleting the open one brings back the empty state.
        function test_eachDocumentGetsItsOwnEditor() {
            const view = createTemporaryObject(mainViewComponent, root)
            AppState.createDocumentInCurrentSpace()
            const first = view.editorLoader.item
            const firstID = AppState.openDocumentID
            verify(first)
            AppState.createDocumentInCurrentSpace()
            const second = view.editorLoader.item
            verify(second)
            verify(second !== first)
            compare(second.documentID, AppState.openDocumentID)
            verify(second.documentID !== firstID)
            AppState.permanentlyDeleteDocumentById(AppState.openDocumentID)
            if (AppState.hasOpenDocument) {
                compare(view.editorLoader.item.documentID, AppState.openDocumentID)
                AppState.permanentlyDeleteDocumentById(AppState.openDocumentID)
            }
            verify(!AppState.hasOpenDocument)
            verify(!view.editorLoader.item)
            verify(view.emptyStateLoader.item !== null)
        }
    }
}
