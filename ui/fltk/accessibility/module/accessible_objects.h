#pragma once

// The program's accessible objects, as ATK and so a screen reader see
// them: GObjects that answer from the tree of nodes that tree.cpp keeps.

#include <atk/atk.h>

#include <vector>

class Fl_Widget;

namespace ui::fltk {

enum class AccessibleRole { kApplication, kFrame, kAlert, kPushButton, kLabel };

// One object of the tree. What its object reports of the program's state
// (which window has the keyboard, which widget the focus) is what was last
// announced, so that questions and signals always agree.
struct AccessibleNode {
  AccessibleNode() = default;
  AccessibleNode(const AccessibleNode&) = delete;
  AccessibleNode& operator=(const AccessibleNode&) = delete;
  // Releases FLTK's watch of `widget`, whatever the pointer holds.
  ~AccessibleNode();

  AccessibleRole role = AccessibleRole::kApplication;
  // The widget, watched by FLTK: null once it is deleted, and always for
  // the application.
  Fl_Widget* widget = nullptr;
  const char* application_name = nullptr;
  AtkObject* object = nullptr;  // holds one reference
  AccessibleNode* parent = nullptr;
  std::vector<AccessibleNode*> children;
  bool active = false;
  bool focused = false;
};

// Makes the node's object: a frame or an alert answers as an AtkWindow, a
// push button has the action "click", a label gives its text through
// AtkText; all but the application report their extents.
void CreateAccessibleObject(AccessibleNode& node);

// Ends the node's object: it is marked defunct, and whoever still holds a
// reference to it gets no more answers from the tree.
void DestroyAccessibleObject(AccessibleNode& node);

// Makes ATK's own calls come to this program: the root object, the
// toolkit's name, and the global event listeners the bridge installs.
// `on_listening` runs when the bridge starts listening to the tree's
// signals, which it does while a client listens on the bus; it runs while
// the bridge adds its listeners, and must leave signals for later.
void InstallAtkUtil(AccessibleNode& root, void (*on_listening)());

}  // namespace ui::fltk
