/*
 * Reads the company's seal certificate when the window is first shown and, on request, asks the
 * stamping provider for the pending cancellation requests, putting the answer in a text pane and a
 * checkable grid. FormCreate fixes the folders and the blank grid, then FormShow loads the
 * company's data and its certificate. Each press of btnActualizar asks for the key's password,
 * rereads the certificate and sends key, certificate and account data as name=value strings.
 * LeerCertificado leaves in RutaCertificado_ the folder where LeerLlave looks for the key.
 * LeerLlave passes a failed opening back through HayError_ and Errores_, which are reset before it
 * runs.
 */
#include "sat/TfrmConsultaPeticionesBuzonSAT.h"

#include "cfdi/ClientePAC.h"
#include "data/TdbmAdministrativo.h"
#include "data/Tqry.h"
#include "platform/crypto/Certificate.h"
#include "platform/crypto/CryptoError.h"
#include "platform/crypto/PrivateKey.h"
#include "platform/crypto/TCertificadoSellos.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/ui/Dialogs.h"
#include "shell/VentanasRegistro.h"
#include "ui_TfrmConsultaPeticionesBuzonSAT.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

TfrmConsultaPeticionesBuzonSAT *frmConsultaPeticionesBuzonSAT = nullptr;

QV_REGISTRA_VENTANA(TfrmConsultaPeticionesBuzonSAT, frmConsultaPeticionesBuzonSAT)

std::function<QString()> TfrmConsultaPeticionesBuzonSAT::CarpetaPrograma = [] {
    // File names are appended to this value with no separator added, so a replacement must end in
    // one. FormCreate reads it once, so it must be replaced before the window is built.
    return qv::db::Connection::workFolder();
};

namespace {
// A file that cannot be opened gives the same empty array as an empty file; the callers find out
// when the certificate or key comes out null or throws.
QByteArray leeArchivo(const QString &ruta) {
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
}  // namespace

TfrmConsultaPeticionesBuzonSAT::TfrmConsultaPeticionesBuzonSAT(QWidget *parent)
    : QWidget(parent, Qt::Window), ui(std::make_unique<Ui::TfrmConsultaPeticionesBuzonSAT>()) {
    ui->setupUi(this);
    // close() therefore destroys the window, and the destructor has to clear the global pointer so
    // that it doesn't dangle.
    setAttribute(Qt::WA_DeleteOnClose);
    connect(ui->btnActualizar, &QPushButton::clicked, this, &TfrmConsultaPeticionesBuzonSAT::btnActualizarClick);
    connect(ui->btnSalir, &QPushButton::clicked, this, &TfrmConsultaPeticionesBuzonSAT::btnSalirClick);
    FormCreate();
}

TfrmConsultaPeticionesBuzonSAT::~TfrmConsultaPeticionesBuzonSAT() {
    // The global may already point to another instance of the window, which must keep its pointer.
    if (frmConsultaPeticionesBuzonSAT == this) frmConsultaPeticionesBuzonSAT = nullptr;
}

void TfrmConsultaPeticionesBuzonSAT::FormCreate() {
    TipoComprobante = QStringLiteral("Factura CFD");
    RutaPrograma_ = CarpetaPrograma();
    RutaCertificado_ = RutaPrograma_;
    qv::ui::Grid *g = ui->grdFacturas;
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->clearCells();
    g->setColCount(numColumnas);
    // One heading row plus one blank row, the same look LlenaPeticiones restores when an answer
    // brings no requests.
    g->setRowCount(2);
    g->setRow(0, {QString(), QStringLiteral("UUID"), QStringLiteral("Observaciones"), QStringLiteral("Aceptar"),
                  QStringLiteral("Rechazar")});
    g->setFixedRows(1);
    g->setRowHeight(0, 32);
    for (int c = 0; c < numColumnas; ++c)
        if (QTableWidgetItem *it = g->item(0, c)) it->setTextAlignment(Qt::AlignCenter);
    // Widths follow the order of Columna. A column added to the enum without a width here would
    // get 0 and not be seen.
    const int anchos[numColumnas] = {25, 240, 260, 90, 90};
    for (int c = 0; c < numColumnas; ++c) g->setColWidth(c, anchos[c]);
    g->addCheckBox(colSel, 1, false);
}

void TfrmConsultaPeticionesBuzonSAT::showEvent(QShowEvent *event) {
    QWidget::showEvent(event);
    // Qt sends a show event each time the window reappears; the flag keeps the data and
    // certificate from being loaded again.
    if (!mostrada_) {
        mostrada_ = true;
        FormShow();
    }
}

void TfrmConsultaPeticionesBuzonSAT::FormShow() {
    // This fills edtCertificado, which LeerCertificado reads, so the order matters.
    CargarDatosPAC();
    LeerCertificado();
}

void TfrmConsultaPeticionesBuzonSAT::CargarDatosPAC() {
    qv::db::Query &q = qry->EmpresasporID;
    // The query object is shared through qry, so it is closed before the new company is bound and
    // again once its row has been read.
    q.close();
    q.bind(QStringLiteral("pIDEmpresa"), dbmAdministrativo->IDEmpresa);
    q.open();
    ui->edtURL->setText(RutaPrograma_);
    if (!q.eof()) {
        const QString cer = q.field(QStringLiteral("nomarchivocsd")).asString();
        ui->edtCertificado->setText(cer);
        const QFileInfo info(cer.trimmed());
        // The key is expected under the certificate's name. Only the last suffix is replaced:
        // "a.b.cer" gives "a.b.key".
        ui->edtLlave->setText(cer.trimmed().isEmpty() ? QString() : info.completeBaseName() + QStringLiteral(".key"));
        RFCEmpresa_ = q.field(QStringLiteral("rfcempresa")).asString().trimmed();
    }
    q.close();
    pac_ = qv::servicios::cargaDatosPAC(dbmAdministrativo->IDEmpresa);
}

bool TfrmConsultaPeticionesBuzonSAT::LeerCertificado() {
    const QString nombre = ui->edtCertificado->text().trimmed();
    if (nombre.isEmpty()) return true;
    // The program's folder wins over its Cert/ subfolder. If "a.cer" is only in Cert/,
    // RutaCertificado_ ends in "Cert/" and the key is looked for there too.
    RutaCertificado_ =
        QFileInfo::exists(RutaPrograma_ + nombre) ? RutaPrograma_ : RutaPrograma_ + QStringLiteral("Cert/");
    const QString ruta = RutaCertificado_ + nombre;
    if (!QFileInfo::exists(ruta)) {
        qv::ui::message(QStringLiteral("No se localizó el certificado(.cer), verifique"), qv::ui::Icon::Warning);
        return true;
    }
    const qv::crypto::Certificate cer = qv::crypto::Certificate::fromAnyFormat(leeArchivo(ruta));
    if (cer.isNull()) {
        qv::ui::message(QStringLiteral("No se pudo leer el certificado ") + ruta, qv::ui::Icon::Error);
        return false;
    }
    ui->edtNumCertificado->setText(cer.serialText());
    const QString formato = QStringLiteral("dd/MM/yyyy hh:mm:ss");
    // X.509 validity times are in UTC, so they are converted before being shown.
    ui->edtIniciaVigencia->setText(cer.notBefore().toLocalTime().toString(formato));
    ui->edtFinVigencia->setText(cer.notAfter().toLocalTime().toString(formato));
    const QString cuerpo = QString::fromLatin1(cer.base64Body());
    switch (TipoCertificado(cuerpo)) {
        case 1:
            ui->stxTipoCertificado->setText(QStringLiteral("Certificado FIEL"));
            break;
        case 2:
            ui->stxTipoCertificado->setText(QStringLiteral("Certificado de Sello Digital"));
            break;
        default:
            ui->stxTipoCertificado->setText(QStringLiteral("Certificado Desconocido o de Pruebas"));
            break;
    }
    CertificadoPem_ = qv::servicios::cuerpoPem(cer.pem());
    return true;
}

// Decrypts the PKCS#8 key file with a password asked for on each run and not kept in a member. The
// result goes to LlavePem_. A key that does not open shows no message here: its text is added to
// Errores_ for btnActualizarClick to display.
void TfrmConsultaPeticionesBuzonSAT::LeerLlave() {
    const QString archivo = RutaCertificado_ + ui->edtLlave->text().trimmed();
    if (ui->edtLlave->text().trimmed().isEmpty() || !QFileInfo(archivo).isFile()) {
        qv::ui::message(QStringLiteral("No se localizó el archivo de la llave(.key), verifique"),
                        qv::ui::Icon::Warning);
        return;
    }
    // The key's password is typed hidden, never shown.
    const std::optional<QString> clave =
        qv::ui::inputBox(QStringLiteral("SE REQUIERE LA CLAVE"),
                         QStringLiteral("Introduzca su Clave Privada del Certificado"), {}, true);
    // A dismissed box or an empty password sets the flag without any text, so btnActualizarClick
    // stops silently.
    if (!clave || clave->isEmpty()) {
        HayError_ = true;
        return;
    }
    try {
        const qv::crypto::PrivateKey llave =
            qv::crypto::PrivateKey::fromEncryptedPkcs8(leeArchivo(archivo), clave->toUtf8());
        // Turns a null key into the same exception as a failed decryption, so one handler covers
        // both.
        if (llave.isNull()) throw qv::crypto::CryptoError(QStringLiteral("llave vacía"));
        LlavePem_ = qv::servicios::cuerpoPem(llave.pem());
    } catch (const qv::crypto::CryptoError &) {
        HayError_ = true;
        Errores_ += QStringLiteral(" Error al abrir la Llave, es posible que la clave no sea la correcta. ");
    }
}

void TfrmConsultaPeticionesBuzonSAT::btnActualizarClick() {
    HayError_ = false;
    Errores_.clear();
    LeerLlave();
    // An unreadable certificate has already shown its own message and ends the run before the
    // key's errors are looked at.
    if (!LeerCertificado()) return;
    if (HayError_) {
        if (!Errores_.isEmpty()) qv::ui::message(Errores_, qv::ui::Icon::Warning);
        return;
    }
    ui->mmoResultadoSAT->clear();
    // With any other provider the run ends here, with the pane emptied and the grid as it was.
    if (pac_.nomPAC != qv::servicios::kFacturacionModerna) return;
    const QStringList configuracion{
        QStringLiteral("userPass=") + pac_.userPass.trimmed(),  QStringLiteral("userId=") + pac_.userId.trimmed(),
        QStringLiteral("receptorRFC=") + RFCEmpresa_.trimmed(), QStringLiteral("urlCancelado=") + pac_.url.trimmed(),
        QStringLiteral("keyPem=") + LlavePem_.trimmed(),        QStringLiteral("cerPem=") + CertificadoPem_.trimmed()};
    const QStringList respuesta = qv::servicios::peticionesPendientesEnPAC(configuracion);
    const auto valor = [&](const char *n) { return ValorDeLista(respuesta, QLatin1String(n)); };
    ui->mmoResultadoSAT->setPlainText(
        QStringList{QStringLiteral("CodEstatus: ") + valor("CodEstatus"), QStringLiteral("Number: ") + valor("Number"),
                    QStringLiteral("UUID: ") + valor("UUID"), QStringLiteral("UUID1: ") + valor("UUID1"),
                    QStringLiteral("UUID2: ") + valor("UUID2")}
            .join(QLatin1Char('\n')));
    LlenaPeticiones(respuesta);
}

// Every pending request of the answer in the list, for the user to see
// them all (the pane shows only the first ones).
void TfrmConsultaPeticionesBuzonSAT::LlenaPeticiones(const QStringList &respuesta) {
    qv::ui::Grid *g = ui->grdFacturas;
    // Drops the rows of the previous answer and keeps the heading.
    g->setRowCount(1);
    // The numbered entries "UUID1=", "UUID2=", ... of the answer.
    static const QRegularExpression numerada(QStringLiteral("^UUID\\d+=(.*)$"));
    for (const QString &linea : respuesta) {
        const QRegularExpressionMatch m = numerada.match(linea);
        // "UUID2=abc" adds a row with "abc". "UUID=abc" does not match because a digit is
        // required, and a blank "UUID3=" is skipped.
        if (!m.hasMatch() || m.captured(1).trimmed().isEmpty()) continue;
        const int r = g->addRow();
        g->addCheckBox(colSel, r, false);
        g->setCell(colUUID, r, m.captured(1).trimmed());
    }
    if (g->rowCount() == 1) {
        g->setRowCount(2);
        for (int c = 0; c < numColumnas; ++c) g->setCell(c, 1, QString());
        g->addCheckBox(colSel, 1, false);
    }
}

void TfrmConsultaPeticionesBuzonSAT::btnSalirClick() {
    close();
}
