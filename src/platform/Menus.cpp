/*
 * Turns a design's menu description into Qt menus and sends each chosen item to a handler. MenuBar
 * owns every MenuItem it makes: command, separator and quit items get a QAction at once, while
 * titles and submenus become QMenus only when InstallIn fills a window's bar. Choosing an item
 * runs the handler registered for the frontmost window under the item's name, and otherwise the
 * application-wide handler; a quit item always quits. UpdateEnabling recomputes the enabling of
 * auto-enabled commands when the focus window changes, when a menu is about to show, when a
 * handler is added or its window is destroyed, and before each trigger.
 */
#include "platform/Menus.h"

#include <QAction>
#include <QApplication>
#include <QKeySequence>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QWindow>

#include "platform/Messages.h"

namespace platform {

// Every "Cmd+" becomes "Ctrl+", which Qt's portable text shows as Command on macOS; for example,
// "Cmd+Shift+S" becomes "Ctrl+Shift+S".
QString PortableShortcut(const QString& designShortcut) {
    QString s = designShortcut;
    s.replace(QStringLiteral("Cmd+"), QStringLiteral("Ctrl+"));
    return s;
}

// A check mark is shown only while the item is checked, as the menus of the design show it:
// an unchecked option looks like any other item.
void MenuItem::setChecked(bool checked) {
    // The flag is kept even without an action, so triggered can put back the state the handlers
    // chose.
    checked_ = checked;
    if (action_ != nullptr && !action_->isSeparator()) {
        action_->setCheckable(checked);
        action_->setChecked(checked);
    }
}

bool MenuItem::Enabled() const {
    // Items without an action, such as titles and submenus, report the stored flag.
    return action_ != nullptr ? action_->isEnabled() : enabled_;
}

void MenuItem::setEnabled(bool enabled) {
    enabled_ = enabled;
    if (action_ != nullptr) action_->setEnabled(enabled);
    // Each QMenu that fillMenu built for this item follows its flag; a null QPointer skips a menu
    // that has already been destroyed.
    for (const QPointer<QMenu>& menu : menus_) {
        if (menu) menu->menuAction()->setEnabled(enabled);
    }
}

MenuBar::MenuBar() {
    // Without an application object there is no focus signal, so enabling is then refreshed only
    // by the other triggers.
    if (qGuiApp != nullptr) {
        connect(qGuiApp, &QGuiApplication::focusWindowChanged, this, &MenuBar::UpdateEnabling);
    }
}

MenuBar::~MenuBar() {
    // Actions are made without a parent, so the bar deletes them itself; the items go with items_.
    for (const auto& item : items_) delete item->action_;
}

MenuItem* MenuBar::make(const QString& name, const QString& caption, const QString& shortcut,
                        MenuItem::Kind kind, bool autoEnable) {
    auto item = std::unique_ptr<MenuItem>(new MenuItem);
    item->name_ = name;
    item->text_ = caption;
    item->shortcut_ = shortcut;
    // A caption of "-" makes a separator whatever kind was asked for.
    item->kind_ = caption == QLatin1String("-") ? MenuItem::Kind::Separator : kind;
    item->autoEnable_ = autoEnable;
    MenuItem* raw = item.get();
    // Title and Submenu kinds get no action here; fillMenu gives them QMenus instead.
    if (raw->kind_ == MenuItem::Kind::Command || raw->kind_ == MenuItem::Kind::Separator ||
        raw->kind_ == MenuItem::Kind::Quit) {
        // A separator's caption "-" only marks it as one: styles draw the text of a separator
        // action beside its line, so the action has none (Text() keeps the caption).
        auto* action = new QAction(raw->kind_ == MenuItem::Kind::Separator ? QString() : caption);
        action->setObjectName(name);
        action->setMenuRole(raw->kind_ == MenuItem::Kind::Quit ? QAction::QuitRole
                                                               : QAction::NoRole);
        if (raw->kind_ == MenuItem::Kind::Separator) action->setSeparator(true);
        if (!shortcut.isEmpty()) {
            action->setShortcut(
                QKeySequence(PortableShortcut(shortcut), QKeySequence::PortableText));
        }
        // raw stays valid as long as the bar does, because items_ owns it.
        connect(action, &QAction::triggered, this, [this, raw] { triggered(raw); });
        raw->action_ = action;
    }
    // A repeated name replaces the lookup entry: the earlier item stays owned and listed, but Item
    // no longer finds it.
    byName_[name] = raw;
    items_.push_back(std::move(item));
    return raw;
}

MenuItem* MenuBar::AppendMenu(const QString& name, const QString& caption) {
    MenuItem* item = make(name, caption, QString(), MenuItem::Kind::Title, true);
    menus_.push_back(item);
    return item;
}

MenuItem* MenuBar::Append(const QString& parentName, const QString& name, const QString& caption,
                          const QString& shortcut, MenuItem::Kind kind, bool autoEnable) {
    MenuItem* parent = Item(parentName);
    // An unknown parent name makes no item and returns nullptr.
    if (parent == nullptr) return nullptr;
    MenuItem* item = make(name, caption, shortcut, kind, autoEnable);
    item->parent_ = parent;
    parent->children_.push_back(item);
    return item;
}

MenuItem* MenuBar::Item(const QString& name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second;
}

std::vector<MenuItem*> MenuBar::allItems() const {
    std::vector<MenuItem*> out;
    out.reserve(items_.size());
    for (const auto& item : items_) out.push_back(item.get());
    return out;
}

void MenuBar::fillMenu(QMenu* menu, MenuItem* item) {
    menu->setObjectName(item->name_);
    menu->menuAction()->setEnabled(item->enabled_);
    item->menus_.emplace_back(menu);
    connect(menu, &QMenu::aboutToShow, this, &MenuBar::UpdateEnabling);
    for (MenuItem* child : item->children_) {
        if (child->kind_ == MenuItem::Kind::Submenu) {
            // Submenus recurse, so menu nesting follows children_ to any depth.
            fillMenu(menu->addMenu(child->text_), child);
        } else {
            menu->addAction(child->action_);
        }
    }
}

void MenuBar::InstallIn(QMainWindow* window) {
    QMenuBar* bar = window->menuBar();
    // The bar is cleared first, so installing again does not duplicate the titles.
    bar->clear();
    for (MenuItem* title : menus_) fillMenu(bar->addMenu(title->text_), title);
    UpdateEnabling();
}

void MenuBar::AddAppHandler(const QString& name, Handler handler) {
    appHandlers_[name] = std::move(handler);
    UpdateEnabling();
}

void MenuBar::AddWindowHandler(QWidget* window, const QString& name, Handler handler) {
    if (window == nullptr) return;
    // Only the first handler for a window connects destroyed, so each window is erased once.
    if (windowHandlers_.find(window) == windowHandlers_.end()) {
        connect(window, &QObject::destroyed, this, [this, window] {
            windowHandlers_.erase(window);
            UpdateEnabling();
        });
    }
    windowHandlers_[window][name] = std::move(handler);
    UpdateEnabling();
}

bool MenuBar::HasAppHandler(const QString& name) const {
    return appHandlers_.find(name) != appHandlers_.end();
}

bool MenuBar::HasWindowHandler(QWidget* window, const QString& name) const {
    auto it = windowHandlers_.find(window);
    return it != windowHandlers_.end() && it->second.find(name) != it->second.end();
}

QWidget* MenuBar::FrontmostWindow() {
    return QApplication::activeWindow();
}

bool MenuBar::Choose(const QString& name) {
    MenuItem* item = Item(name);
    if (item != nullptr && item->kind_ == MenuItem::Kind::Quit) {
        Quit(0);
        return true;
    }
    QWidget* front = FrontmostWindow();
    auto windowIt = windowHandlers_.find(front);
    if (windowIt != windowHandlers_.end()) {
        auto handlerIt = windowIt->second.find(name);
        if (handlerIt != windowIt->second.end()) {
            // Copied before the call, so the map entry may be erased while the handler runs.
            Handler handler = handlerIt->second;  // a handler may unregister itself
            handler();
            return true;
        }
    }
    auto appIt = appHandlers_.find(name);
    if (appIt == appHandlers_.end()) return false;
    Handler handler = appIt->second;
    handler();
    return true;
}

void MenuBar::triggered(MenuItem* item) {
    // Qt has just toggled a checkable action; the check mark belongs to the handlers.
    if (item->action_ != nullptr && item->action_->isChecked() != item->checked_) {
        item->action_->setChecked(item->checked_);
    }
    UpdateEnabling();
    // A command that the refresh has just disabled, such as one whose handlers were removed, is
    // not run.
    if (item->action_ != nullptr && !item->action_->isEnabled()) return;
    Choose(item->name_);
}

void MenuBar::UpdateEnabling() {
    // A call made while one is already running returns at once.
    if (updating_) return;
    updating_ = true;
    QWidget* front = FrontmostWindow();
    for (const auto& owned : items_) {
        MenuItem* item = owned.get();
        if (item->kind_ == MenuItem::Kind::Quit) {
            item->setEnabled(true);
        } else if (item->kind_ == MenuItem::Kind::Command && item->autoEnable_) {
            // For example, "Save" with a handler only on a window that isn't frontmost, and no
            // application handler, becomes disabled.
            item->setEnabled(HasWindowHandler(front, item->name_) || HasAppHandler(item->name_));
        }
    }
    // enableRule_ runs last, so its settings override the automatic ones.
    if (enableRule_) enableRule_();
    updating_ = false;
}

}  // namespace platform
