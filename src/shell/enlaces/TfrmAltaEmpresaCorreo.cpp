#include "shell/enlaces/TfrmAltaEmpresaCorreo.h"

#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "data/Tqry.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EnterKey.h"
#include "shell/VentanasRegistro.h"
#include "ui_TfrmAltaEmpresaCorreo.h"

#include <QKeyEvent>
#include <QShowEvent>

TfrmAltaEmpresaCorreo *frmAltaEmpresaCorreo = nullptr;

QV_REGISTRA_VENTANA(TfrmAltaEmpresaCorreo, frmAltaEmpresaCorreo, QV_MODO(Origen))

namespace {

// Enter in the message editor moves to "&Guardar" instead of breaking the line.
class EnterAGuardar : public QObject {
public:
    EnterAGuardar(QWidget *editor, QWidget *destino) : QObject(editor), destino_(destino) {
        editor->installEventFilter(this);
    }
    bool eventFilter(QObject *, QEvent *e) override {
        if (e->type() != QEvent::KeyPress) return false;
        const int key = static_cast<QKeyEvent *>(e)->key();
        if (key != Qt::Key_Return && key != Qt::Key_Enter) return false;
        if (static_cast<QKeyEvent *>(e)->modifiers() & Qt::ShiftModifier) return false;  // a line break
        destino_->setFocus();
        return true;
    }

private:
    QWidget *destino_;
};

// A port field: empty is 0; anything but digits is refused.
bool leePuerto(const QString &texto, int &puerto) {
    if (texto.isEmpty()) {
        puerto = 0;
        return true;
    }
    bool ok = false;
    puerto = texto.toInt(&ok);
    return ok && puerto >= 0 && puerto <= 65535;
}

}  // namespace

TfrmAltaEmpresaCorreo::TfrmAltaEmpresaCorreo(QWidget *parent)
    : QDialog(parent), ui(std::make_unique<Ui::TfrmAltaEmpresaCorreo>()) {
    ui->setupUi(this);
    connect(ui->btnGuardar, &QPushButton::clicked, this, &TfrmAltaEmpresaCorreo::btnGuardarClick);
    connect(ui->btnSalirAltaClientes, &QPushButton::clicked, this, &TfrmAltaEmpresaCorreo::btnSalirAltaClientesClick);
    qv::ui::enterMovesFocus({ui->edtNomUsuario, ui->edtDireccionCorreo, ui->edtUsuarioCorreo, ui->edtPassCorreo,
                             ui->edtHostSMTP, ui->edtPuertoSMTP, ui->edtHostPop3, ui->edtPuertoPop3,
                             ui->chkCorreoSsl, ui->edtCC});
    // The subject goes back to the address, as the form's Enter order does.
    qv::ui::onEnter(ui->edtAsunto, [this] { ui->edtDireccionCorreo->setFocus(); });
    new EnterAGuardar(ui->Editor, ui->btnGuardar);
    // Any key pressed on "&Guardar" clicks it.
    qv::ui::enterClicks(ui->btnGuardar);
    qv::ui::enterClicks(ui->btnSalirAltaClientes);
}

TfrmAltaEmpresaCorreo::~TfrmAltaEmpresaCorreo() = default;

void TfrmAltaEmpresaCorreo::showEvent(QShowEvent *event) {
    QDialog::showEvent(event);
    if (!event->spontaneous()) FormShow();
}

void TfrmAltaEmpresaCorreo::FormShow() {
    qv::db::Query &q = qry->EmpresasCorreo;
    q.close();
    q.bind(QStringLiteral("pIDEmpresa"), dbmAdministrativo->IDEmpresa);
    q.open();
    if (!q.eof()) {
        ui->edtNomUsuario->setText(q.field(QStringLiteral("nombre")).asString());
        ui->edtDireccionCorreo->setText(q.field(QStringLiteral("direccioncorreo")).asString());
        ui->edtUsuarioCorreo->setText(q.field(QStringLiteral("usuariocorreo")).asString());
        const QString guardada = q.field(QStringLiteral("passwordcorreo")).asString().trimmed();
        ui->edtPassCorreo->setText(guardada.isEmpty() ? QString() : func->PasswordConexion(guardada));
        ui->edtHostSMTP->setText(q.field(QStringLiteral("hostsmtp")).asString());
        const qint64 smtp = q.field(QStringLiteral("puertosmtp")).asInt64();
        ui->edtPuertoSMTP->setText(smtp != 0 ? QString::number(smtp) : QString());
        ui->edtHostPop3->setText(q.field(QStringLiteral("hostpop3")).asString());
        const qint64 pop3 = q.field(QStringLiteral("puertopop3")).asInt64();
        ui->edtPuertoPop3->setText(pop3 != 0 ? QString::number(pop3) : QString());
        ui->edtCC->setText(q.field(QStringLiteral("correocopia")).asString().trimmed());
        ui->chkCorreoSsl->setChecked(q.field(QStringLiteral("ssloptions")).asInt64() != 0);
        ui->edtAsunto->setText(q.field(QStringLiteral("formatoasunto")).asString());
        ui->Editor->setPlainText(q.field(QStringLiteral("formatomensaje")).asString());
    }
    q.close();
    ui->edtNomUsuario->setFocus();
}

void TfrmAltaEmpresaCorreo::btnGuardarClick() {
    const QString nombre = ui->edtNomUsuario->text().trimmed();
    const QString direccion = ui->edtDireccionCorreo->text().trimmed();
    const QString usuario = ui->edtUsuarioCorreo->text().trimmed();
    const QString password = ui->edtPassCorreo->text().trimmed();
    int puertoSMTP = 0, puertoPOP3 = 0;
    if (!leePuerto(ui->edtPuertoSMTP->text().trimmed(), puertoSMTP)) {
        qv::ui::message(QStringLiteral("El puerto SMTP debe ser un número"));
        ui->edtPuertoSMTP->setFocus();
        return;
    }
    if (!leePuerto(ui->edtPuertoPop3->text().trimmed(), puertoPOP3)) {
        qv::ui::message(QStringLiteral("El puerto POP3 debe ser un número"));
        ui->edtPuertoPop3->setFocus();
        return;
    }
    QString mensajes;
    if (nombre.isEmpty()) mensajes += QStringLiteral(" Debe capturar un nombre para el correo. ");
    if (direccion.isEmpty()) mensajes += QStringLiteral(" Debe capturar una dirección de correo");
    if (usuario.isEmpty()) mensajes += QStringLiteral(" Debe capturar un usuario de correo");
    if (password.isEmpty()) mensajes += QStringLiteral(" Debe capturar un contraseña para el correo");
    if (!mensajes.isEmpty()) {
        qv::ui::message(mensajes);
        return;
    }
    const int r = func->AltaEmpresaCorreo(nombre, direccion, ui->edtCC->text().trimmed(), usuario,
                                          func->EncriptaTexto(password), ui->edtHostSMTP->text().trimmed(),
                                          puertoSMTP, ui->edtHostPop3->text().trimmed(), puertoPOP3,
                                          ui->edtAsunto->text().trimmed(), ui->Editor->toPlainText().trimmed(),
                                          ui->chkCorreoSsl->isChecked());
    if (r > 0)
        close();
    else
        qv::ui::message(QStringLiteral("Error en el registro de correo"));
}

void TfrmAltaEmpresaCorreo::btnSalirAltaClientesClick() { close(); }

void TfrmAltaEmpresaCorreo::done(int result) {
    FormClose();
    QDialog::done(result);
}

void TfrmAltaEmpresaCorreo::FormClose() {
    if (cerrado_) return;
    cerrado_ = true;
    if (Origen == QLatin1String("Alta Empresas") && MuestraDatosCorreo) MuestraDatosCorreo();
    // Opened from the menu, the window registry shows the menu again.
}
