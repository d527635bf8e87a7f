#pragma once

#include <QDialog>

class QBoxLayout;
class QPushButton;

namespace lumtar::gui {

// What the dialogs that edit the model share: a Cancel and a Close button
// under their content, the close check before Accepted, the values put
// back on Rejected, and a closing state that keeps the fields' focus-out
// checks quiet while the window goes away.
class ModelDialog : public QDialog {
  Q_OBJECT

 public:
  QPushButton* CloseButton() const { return close_button_; }
  QPushButton* CancelButton() const { return cancel_button_; }

  void accept() final;
  void reject() final;

 protected:
  explicit ModelDialog(QWidget* parent);

  // Adds the button row (Cancel, then Close as the default button) at the
  // bottom of `outer`.
  void AddButtonRow(QBoxLayout* outer);
  bool closing() const { return closing_; }

  // The dialog model's close check; false keeps the window open (the
  // dialog has shown why and where).
  virtual bool CheckBeforeClose() = 0;
  // Puts the values back as they were when the dialog opened.
  virtual void RestoreOpened() = 0;
  // Told when the closing state changes (a page that checks on its own).
  virtual void ClosingChanged(bool) {}

 private:
  void Finish(bool accepted);

  QPushButton* close_button_ = nullptr;
  QPushButton* cancel_button_ = nullptr;
  bool closing_ = false;
};

}  // namespace lumtar::gui
