#pragma once

#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;
namespace qv::db {
class MemTable;
}

// "Registro de usuarios": the login window and the application's main window.
// It points the business connection at the central database, checks the user
// and password against the active users, copies the user's row into the login
// state, re-points the connection at the user's firm database and opens the
// next window.  Closing it ends the program.
class TfrmPassword : public QWidget {
public:
    explicit TfrmPassword(QWidget *parent = nullptr);

    QLabel *lblUsuario = nullptr;
    QLineEdit *edtUsuario = nullptr;
    QLabel *lblPassword = nullptr;
    QLineEdit *edtPassword = nullptr;
    QPushButton *btnConectar = nullptr;
    QPushButton *btnCancelar = nullptr;

    // Whether the last press of "Conectar" found matching credentials.
    bool CredencialesValidas = false;

    void FormCreate();
    void FormShow();
    void FormClose();
    void edtUsuarioKeyPress();
    void edtPasswordKeyPress();
    void btnConectarClick();
    void btnCancelarClick();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void CopiaUsuario(const qv::db::MemTable &filas, int fila);
    void AbreSiguienteVentana();
};

extern TfrmPassword *frmPassword;
