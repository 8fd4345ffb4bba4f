#pragma once
// Menu items found by Name and shared by every window's menu bar.
//
// One MenuBar model holds the whole tree. Each item that can be chosen is one QAction, shared by
// the menu bars of all windows, so a check mark or an enabled state set through any window is
// the same everywhere. Each window gets its own QMenuBar and QMenus (Qt does not share those
// between windows) that hold the shared actions.
//
// Choosing an item, by mouse or by its shortcut, runs the handler registered under its Name:
// the frontmost window's own handler when it has one, else the application's. An item with
// AutoEnable on is enabled while such a handler exists; afterwards the application's own
// enabling rule (SetEnableMenuItems) has the last word.

#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <map>
#include <memory>
#include <vector>

class QAction;
class QMainWindow;
class QMenu;
class QWidget;

namespace platform {

class MenuBar;

class MenuItem {
public:
    enum class Kind {
        Title,      // a menu of the bar ("&File")
        Submenu,    // an item that opens a submenu ("Savitzky-Golay")
        Command,    // an ordinary item
        Separator,  // caption "-"
        Quit,       // runs the application's quit action; needs no handler
    };

    const QString& Name() const { return name_; }
    const QString& Text() const { return text_; }
    // As written in the menu design: "Cmd+S", "Cmd+Shift+A"; empty for none.
    const QString& KeyboardShortcut() const { return shortcut_; }

    bool Checked() const { return checked_; }
    void setChecked(bool checked);
    bool Enabled() const;
    void setEnabled(bool enabled);

    MenuItem* parent() const { return parent_; }
    const std::vector<MenuItem*>& children() const { return children_; }

    // The shared action of a Command, Separator or Quit item; nullptr for titles and submenus,
    // whose QMenus exist once per window.
    QAction* action() const { return action_; }

private:
    friend class MenuBar;
    MenuItem() = default;

    QString name_;
    QString text_;
    QString shortcut_;
    Kind kind_ = Kind::Command;
    bool autoEnable_ = true;
    bool checked_ = false;
    bool enabled_ = true;
    MenuItem* parent_ = nullptr;
    std::vector<MenuItem*> children_;
    QAction* action_ = nullptr;
    std::vector<QPointer<QMenu>> menus_;  // per-window menus of a title or submenu item
};

class MenuBar : public QObject {
    Q_OBJECT
public:
    using Handler = std::function<bool()>;

    MenuBar();
    ~MenuBar() override;

    // Building. A title goes into the bar; other items go under the item named parentName.
    MenuItem* AppendMenu(const QString& name, const QString& caption);
    MenuItem* Append(const QString& parentName, const QString& name, const QString& caption,
                     const QString& shortcut = QString(),
                     MenuItem::Kind kind = MenuItem::Kind::Command, bool autoEnable = true);

    // The item of that Name anywhere in the tree (menus and submenus); nullptr when none.
    MenuItem* Item(const QString& name) const;
    const std::vector<MenuItem*>& menus() const { return menus_; }
    // Every item in building order, titles included.
    std::vector<MenuItem*> allItems() const;

    // Gives the window a menu bar of its own holding the shared actions.
    void InstallIn(QMainWindow* window);

    // Handlers by Name: the application's, and a window's own (only while that window exists).
    void AddAppHandler(const QString& name, Handler handler);
    void AddWindowHandler(QWidget* window, const QString& name, Handler handler);
    bool HasAppHandler(const QString& name) const;
    bool HasWindowHandler(QWidget* window, const QString& name) const;

    // Runs the handler of the item as a choice of it would: the frontmost window's own handler
    // where it has one, else the application's. Returns false when no handler ran.
    bool Choose(const QString& name);

    // The window whose handlers come first: the active top-level window.
    static QWidget* FrontmostWindow();

    // The application's enabling rule, run after the automatic enabling of every update.
    void SetEnableMenuItems(std::function<void()> rule) { enableRule_ = std::move(rule); }
    // Brings every item's enabled state up to date: automatic enabling, then the rule. Runs
    // before any menu opens and whenever the frontmost window changes; callers run it when the
    // state the rule reads has changed, so shortcuts obey it too.
    void UpdateEnabling();

private:
    MenuItem* make(const QString& name, const QString& caption, const QString& shortcut,
                   MenuItem::Kind kind, bool autoEnable);
    void fillMenu(QMenu* menu, MenuItem* item);
    void triggered(MenuItem* item);

    std::vector<std::unique_ptr<MenuItem>> items_;
    std::vector<MenuItem*> menus_;
    std::map<QString, MenuItem*> byName_;
    std::map<QString, Handler> appHandlers_;
    std::map<QWidget*, std::map<QString, Handler>> windowHandlers_;
    std::function<void()> enableRule_;
    bool updating_ = false;
};

// "Cmd+S" -> Ctrl+S, "Cmd+Shift+A" -> Ctrl+Shift+A (on macOS Qt shows Ctrl as the Command key).
QString PortableShortcut(const QString& designShortcut);

}  // namespace platform
