#pragma once

#include <QObject>
#include <QString>

class QWidget;

namespace vel {

// Turns every key typed anywhere in a form to upper case, as the form's key preview did; the
// characters of `dropped` are not typed at all (the login drops "," and "."). One filter per form,
// owned by the form, so it also covers controls the form creates later.
class UpperCaseFilter : public QObject {
    Q_OBJECT
  public:
    static UpperCaseFilter* install(QWidget* form, const QString& dropped = {});

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    UpperCaseFilter(QWidget* form, const QString& dropped);
    QWidget* form_;
    QString dropped_;
};

}  // namespace vel
