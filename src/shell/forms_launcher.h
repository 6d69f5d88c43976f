#pragma once

#include <QWidget>
#include <functional>

namespace vel {

// The forms launcher: twenty buttons; each working one hides the launcher (it stays loaded) and
// opens its screen modally, so closing that screen returns to the main window. A plain window, not
// a dialog: a dialog shown modally is discarded when its showing ends, and the launcher must stay.
class SPED_FRMFORMULARIO : public QWidget {
    Q_OBJECT
  public:
    explicit SPED_FRMFORMULARIO(QWidget* parent = nullptr);

    // Hidden labels; only LBLPROCESSO receives a value.
    QString LBLPROCESSO;
    QString LBLFORMULARIO;
    QString LBLCFS;
    QString LBLSELECAO;
    QString LBLPRC;
    QString LBLPSE;
    QString LBLVCOD_MS;

  private:
    void Form_Load();
    void handle(const char* code, const char* routine, const std::function<void()>& afterHide);
    void openConsultation(const char* mode, const QString& screen);
    void openDocumentSearch();
    void openPasswordScreen();
};

}  // namespace vel
