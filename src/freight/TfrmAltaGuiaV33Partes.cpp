// The waybill's sender and receiver, and the paying customer they decide.
#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "freight/TfrmAltaClienteUbicacion.h"
#include "freight/TfrmAltaGuiaV33.h"
#include "parties/TfrmBusquedaClientes.h"
#include "platform/db/Query.h"
#include "platform/ui/CapturaNumerica.h"
#include "ui_TfrmAltaGuiaV33.h"

namespace {
const QString kOrigen = QStringLiteral("Alta Guia V33");

QString texto(const QVariantMap &m, const char *c) {
    return m.value(QString::fromLatin1(c)).toString();
}

// The stored customer row of a sender or receiver by number in the
// waybill's currency; empty when there is none.
QVariantMap clientePorNumero(const QString &tipo, int numero, int idMoneda) {
    qv::db::Query q(dbmAdministrativo->cnnAdministrativo,
                    QStringLiteral("SELECT * FROM vista_clientes_datos_completos WHERE idempresa = :e "
                                   "AND idmoneda = :m AND tipocliente = :t AND numcliente = :n"));
    q.bind(QStringLiteral("e"), dbmAdministrativo->IDEmpresa);
    q.bind(QStringLiteral("m"), idMoneda);
    q.bind(QStringLiteral("t"), tipo);
    q.bind(QStringLiteral("n"), numero);
    q.open();
    QVariantMap r;
    if (q.isEmpty()) return r;
    for (const QString &c : q.fieldNames()) r.insert(c, q.field(c).asString());
    return r;
}

QString domicilio(const QVariantMap &m) {
    const QString colonia = texto(m, "nomcolonia").trimmed().isEmpty() ? texto(m, "colonia") : texto(m, "nomcolonia");
    return texto(m, "domicilio") + QLatin1Char(' ') + texto(m, "numexterior") + QLatin1Char(' ') +
           texto(m, "numinterior") + QStringLiteral(" COL. ") + colonia + QLatin1Char(' ') + texto(m, "localidad") +
           QStringLiteral(", ") + texto(m, "estado") + QStringLiteral(" C.P. ") + texto(m, "codigopostal");
}
}  // namespace

void TfrmAltaGuiaV33::TomaParte(bool remitente, const QVariantMap &m) {
    auto *u = ui.get();
    QLineEdit *nombre = remitente ? u->edtRemitente : u->edtDestinatario;
    QPlainTextEdit *dom = remitente ? u->mmoDomRemitente : u->mmoDomDestinatario;
    int &id = remitente ? IDRemitente : IDDestinatario;
    int &num = remitente ? NumRemitente : NumDestinatario;
    QString &nom = remitente ? NomRemitente : NomDestinatario;
    QString &rfc = remitente ? RFCRemitente : RFCDestinatario;
    if (m.isEmpty()) {
        id = 0;
        nom.clear();
        rfc.clear();
        nombre->clear();
        dom->clear();
        return;
    }
    id = texto(m, "idcliente").toInt();
    num = texto(m, "numcliente").toInt();
    nom = texto(m, "nomcliente");
    rfc = texto(m, "rfc");
    GuiaCancelada = nom == QLatin1String("CANCELADA");
    (remitente ? u->edtNumRemitente : u->edtNumDestinatario)->setText(QString::number(num));
    nombre->setText(nom + QStringLiteral(", R.F.C. ") + rfc);
    dom->setPlainText(domicilio(m));
}

void TfrmAltaGuiaV33::CargarRemitente() {
    NumRemitente = ui->edtNumRemitente->text().trimmed().toInt();
    TomaParte(true, clientePorNumero(QStringLiteral("Remitente"), NumRemitente, IDMoneda));
    DecidePagador();
}

void TfrmAltaGuiaV33::CargarDestinatario() {
    NumDestinatario = ui->edtNumDestinatario->text().trimmed().toInt();
    TomaParte(false, clientePorNumero(QStringLiteral("Destinatario"), NumDestinatario, IDMoneda));
    DecidePagador();
}

void TfrmAltaGuiaV33::btnBuscaCteClick(bool remitente) {
    auto *b = new TfrmBusquedaClientes(this);
    frmBusquedaClientes = b;
    b->Origen = kOrigen;
    b->IDMoneda = IDMoneda;
    b->TipoCliente = remitente ? QStringLiteral("Remitente") : QStringLiteral("Destinatario");
    b->Receptor = this;
    b->setWindowTitle(dbmAdministrativo->RazonSocial.toUpper() +
                      (remitente ? QStringLiteral("  -  BÚSQUEDA DE REMITENTES ")
                                 : QStringLiteral("  -  BÚSQUEDA DE DESTINATARIOS ")));
    b->setWindowModality(Qt::ApplicationModal);
    b->show();
}

void TfrmAltaGuiaV33::RecibeCliente(const ClienteDevuelto &c) {
    if (c.origen != kOrigen || c.idCliente <= 0 || c.fila.isEmpty()) return;
    const bool remitente = c.tipoCliente == QLatin1String("Remitente");
    if (!remitente && c.tipoCliente != QLatin1String("Destinatario")) return;
    TomaParte(remitente, c.fila);
    DecidePagador();
}

// The charge type decides who pays: the receiver for "DES", the sender for
// "REM"; the payer is the CFDI receiver and the customer charged.
void TfrmAltaGuiaV33::DecidePagador() {
    auto *u = ui.get();
    QString codigo = TipoCobroFijo.trimmed().toUpper();
    if (codigo.isEmpty() && NumTipoCobro > 0)
        codigo = NomTipoCobro.trimmed().toUpper() == QLatin1String("POR COBRAR") ? QStringLiteral("DES")
                                                                                 : QStringLiteral("REM");
    if (codigo == QLatin1String("DES") || codigo == QLatin1String("DESTINATARIO")) {
        IDCliente = IDDestinatario;
        TipoVenta = QStringLiteral("CRÉDITO");
    } else if (codigo == QLatin1String("REM") || codigo == QLatin1String("REMITENTE")) {
        IDCliente = IDRemitente;
        TipoVenta = NomTipoCobro.trimmed().toUpper() == QLatin1String("PAGADO") ? QStringLiteral("CONTADO")
                                                                                : QStringLiteral("CRÉDITO");
    }
    if (IDCliente > 0) {
        qv::db::Query q(dbmAdministrativo->cnnAdministrativo,
                        QStringLiteral("SELECT * FROM vista_clientes_datos_completos WHERE idcliente = :i"));
        q.bind(QStringLiteral("i"), IDCliente);
        q.open();
        if (!q.isEmpty()) {
            TipoPersonaCliente = q.field(QStringLiteral("tipopersona")).asString();
            IDCuentaCliente = q.field(QStringLiteral("idcuentacontable")).asInteger();
            NomCliente = q.field(QStringLiteral("nomcliente")).asString();
            RFCCliente = q.field(QStringLiteral("rfc")).asString();
            u->edtNumCliente->setText(q.field(QStringLiteral("numcliente")).asString());
            u->edtNomCliente->setText(NomCliente);
            u->edtRFCCliente->setText(RFCCliente);
            u->edtPara->setText(q.field(QStringLiteral("email")).asString());
        }
    }
    qv::ui::capturaNumerica(this, [this] { CalcularTotales(); });
}

void TfrmAltaGuiaV33::btnModDomClick(bool origen) {
    auto *d = new TfrmAltaClienteUbicacion(this);
    d->setAttribute(Qt::WA_DeleteOnClose);
    d->ui->lblTitulo->setText(origen ? QStringLiteral("CAPTURE LA DIRECCIÓN DE ORIGEN")
                                     : QStringLiteral("CAPTURE LA DIRECCIÓN DE DESTINO"));
    d->TipoUbicacion = origen ? QStringLiteral("Origen") : QStringLiteral("Destino");
    d->Origen = kOrigen;
    d->IDCliente = origen ? IDRemitente : IDDestinatario;
    d->IDUbicacion = origen ? IDUbicacionOrigen : IDUbicacionDestino;
    d->Receptor = this;
    d->setWindowTitle(dbmAdministrativo->RazonSocial.toUpper() + QStringLiteral("  -  ALTA DE UBICACIONES"));
    d->setWindowModality(Qt::ApplicationModal);
    d->show();
}

void TfrmAltaGuiaV33::RecibeUbicacion(const UbicacionDevuelta &u) {
    const bool origen = u.tipoUbicacion == QLatin1String("Origen");
    (origen ? UbicacionOrigen : UbicacionDestino) = u;
    (origen ? IDUbicacionOrigen : IDUbicacionDestino) = u.idUbicacion;
    (origen ? ui->mmoDomOrigen : ui->mmoDomDestino)->setPlainText(u.domicilio);
    show();
}
