/*
 * Writes stamped-looking supplier CFDIs to disk and pushes them through the purchase windows, and
 * records petty cash reimbursements through the cash module. prepara comes first: it fixes the
 * folder and seed that name the files and looks up the account and supplier ids the reimbursement
 * needs. After it, express, facturaCFDI and cajaChica can run in any order, sharing the state in
 * Datos and the caller's random generator. Each gives back a Hecho holding either the kind of
 * document finished, or a null kind and the reason in Spanish. The windows are worked by simulated
 * clicks, and what the scripted dialogs collected meanwhile goes into the reason.
 */
#include "bench/oficina/Compras.h"

#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "payments/cajachica/GuardaCajaChica.h"
#include "platform/db/Numbering.h"
#include "platform/db/Query.h"
#include "platform/ui/Dialogs.h"
#include "purchases/TfrmAltaFacProvCFDI.h"
#include "purchases/TfrmAltaFacProvExpressCFDI.h"
#include "purchases/TfrmAltaFacProvExpressM.h"
#include "tests/support/ScriptedDialogs.h"

#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTest>
#include <QUuid>

using namespace qv;

namespace oficina {
namespace {

// The demo supplier of goods issues every CFDI the clerks read.
constexpr const char *RfcEmisorCFDI = "IIA040805DZ4";

// A supplier CFDI 4.0 to the firm, stamped: `base` at 16 % IVA, today, with
// or without folio.
QByteArray documentoProveedor(const QString &rfcReceptor, const QString &serie, const QString &folio, int base,
                              const QString &uuid) {
    // The time of day is fixed and only the date moves; the same value serves as issue date and as
    // stamp date.
    const QString fecha = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral("T10:15:00");
    const QString sub = QString::number(base) + QStringLiteral(".00");
    // Integer division drops cents, so base has to be a multiple of 25 for tax and total to be
    // exact: 2500 gives 400.00 and 2900.00, while 30 would give 4.00 and 34.00 instead of 4.80 and
    // 34.80.
    const QString iva = QString::number(base * 16 / 100) + QStringLiteral(".00");
    const QString total = QString::number(base * 116 / 100) + QStringLiteral(".00");
    // The attribute carries its own leading space and vanishes whole when there is no folio, so
    // the XML has no Folio at all rather than an empty one.
    const QString folioAtributo = folio.isEmpty() ? QString() : QStringLiteral(" Folio=\"%1\"").arg(folio);
    // All nine values go in through a single arg call, which replaces the markers in one pass; a
    // percent sign inside a value is therefore not taken for a marker. Subtotal, tax and date
    // recur in several places, which keeps the line, the tax summary and the header in agreement.
    return QStringLiteral(
               "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
               "<cfdi:Comprobante xmlns:cfdi=\"http://www.sat.gob.mx/cfd/4\" "
               "xmlns:tfd=\"http://www.sat.gob.mx/TimbreFiscalDigital\" Version=\"4.0\" Serie=\"%1\"%2 "
               "Fecha=\"%3\" FormaPago=\"03\" SubTotal=\"%4\" Moneda=\"MXN\" Total=\"%6\" TipoDeComprobante=\"I\" "
               "Exportacion=\"01\" MetodoPago=\"PPD\" LugarExpedicion=\"66600\" NoCertificado=\"30001000000500003416\" "
               "Sello=\"\" Certificado=\"\"><cfdi:Emisor Rfc=\"%7\" Nombre=\"INDISTRIA ILUMINADORA DE ALMACENES\" "
               "RegimenFiscal=\"601\"/><cfdi:Receptor Rfc=\"%8\" Nombre=\"EMPRESA DEMO\" "
               "DomicilioFiscalReceptor=\"42501\" RegimenFiscalReceptor=\"601\" UsoCFDI=\"G03\"/><cfdi:Conceptos>"
               "<cfdi:Concepto ClaveProdServ=\"39111500\" Cantidad=\"1\" ClaveUnidad=\"H87\" Descripcion=\"Lámparas\" "
               "ValorUnitario=\"%4\" Importe=\"%4\" ObjetoImp=\"02\"><cfdi:Impuestos><cfdi:Traslados><cfdi:Traslado "
               "Base=\"%4\" Impuesto=\"002\" TipoFactor=\"Tasa\" TasaOCuota=\"0.160000\" Importe=\"%5\"/>"
               "</cfdi:Traslados></cfdi:Impuestos></cfdi:Concepto></cfdi:Conceptos><cfdi:Impuestos "
               "TotalImpuestosTrasladados=\"%5\"><cfdi:Traslados><cfdi:Traslado Base=\"%4\" Impuesto=\"002\" "
               "TipoFactor=\"Tasa\" TasaOCuota=\"0.160000\" Importe=\"%5\"/></cfdi:Traslados></cfdi:Impuestos>"
               "<cfdi:Complemento><tfd:TimbreFiscalDigital Version=\"1.1\" UUID=\"%9\" FechaTimbrado=\"%3\" "
               "RfcProvCertif=\"SPR190613I52\" SelloCFD=\"\" NoCertificadoSAT=\"30001000000500003456\" "
               "SelloSAT=\"\"/></cfdi:Complemento></cfdi:Comprobante>\n")
        .arg(serie, folioAtributo, fecha, sub, iva, total, QString::fromLatin1(RfcEmisorCFDI), rfcReceptor, uuid)
        .toUtf8();
}

// Picks an entry as a user would. Qt emits activated for user choices but not for setCurrentIndex,
// so it is emitted by hand for the handlers that listen to it. A missing combo or an index past
// the end changes nothing: index 1 needs at least two entries.
void eligeEn(QComboBox *c, int i) {
    if (!c || i >= c->count()) return;
    c->setCurrentIndex(i);
    emit c->activated(i);
}

// Finds a descendant widget by object name, at any depth; null when no widget has both that name
// and type T.
template <class T>
T *hijo(QWidget *w, const char *nombre) {
    return w->findChild<T *>(QString::fromLatin1(nombre));
}

}  // namespace

// State kept between documents. The ids stay 0 until prepara finds them, and archivos only grows,
// so a file name is not used twice under one seed.
struct Compras::Datos {
    QString carpeta;
    unsigned semilla = 0;
    int archivos = 0;
    qv::cajachica::CuentasCaja cuentas;
    int papeleria = 0, iva16 = 0, idRFC = 0;
    // Null when the current dialogs are not the scripted ones, hence the check before each use.
    ui::ScriptedDialogs *dialogos() { return dynamic_cast<ui::ScriptedDialogs *>(&ui::Dialogs::current()); }

    // A CFDI file of this clerk; half carry a folio of the clerk's own
    // series (its seed: a clerk started again has another), half none.
    QString archivo(std::mt19937 &azar, QString &uuid) {
        // Uppercase because express compares it with the uppercased UUIDs of the grid. It comes
        // from QUuid and not from azar, so repeating a seed repeats amounts and folio choices but
        // not UUIDs.
        uuid = QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
        const bool conFolio = std::uniform_int_distribution<int>(0, 1)(azar) == 1;
        // Counts files with and without folio alike, so folios may skip numbers. With seed 7 the
        // third file is cfdi7_3.xml and, if it has a folio, carries series P7- and folio 3.
        ++archivos;
        const QString serie = conFolio ? QStringLiteral("P%1-").arg(semilla) : QStringLiteral("SF");
        // Multiples of 25 from 100 to 20000, which keeps the 16 % tax in whole pesos.
        const int base = 25 * std::uniform_int_distribution<int>(4, 800)(azar);
        const QString ruta = carpeta + QStringLiteral("/cfdi%1_%2.xml").arg(semilla).arg(archivos);
        QFile f(ruta);
        // An empty path tells the caller that the file could not be written.
        if (!f.open(QIODevice::WriteOnly)) return {};
        f.write(documentoProveedor(dbmAdministrativo->RFCEmpresa.trimmed(), serie,
                                   conFolio ? QString::number(archivos) : QString(), base, uuid));
        // The local QFile closes on return, so the content is flushed before a window opens the
        // path.
        return ruta;
    }
};

Compras::Compras() : d_(std::make_unique<Datos>()) {}
// Defined here, where Datos is complete, because unique_ptr needs the full type to delete it.
Compras::~Compras() = default;

bool Compras::prepara(const QString &carpeta, unsigned semilla, QString &porque) {
    Datos &d = *d_;
    d.carpeta = carpeta;
    d.semilla = semilla;
    QDir().mkpath(carpeta);
    // Goes before the IVA lookup below, which searches under the IVAPorRecuperar account found
    // here.
    d.cuentas = qv::cajachica::CuentasCaja::Busca();
    const int admvos = func->IDCuentaPorNomFijo(QStringLiteral("GASTOS ADMINISTRATIVOS"));
    d.papeleria = func->IDSubCuentaPorNomFijo(admvos, QStringLiteral("Papelería y artículos de oficina"));
    d.iva16 = func->IDSubCuentaPorNomFijo(d.cuentas.IVAPorRecuperar, QStringLiteral("16"));
    db::Query q(func->Conexion(), QStringLiteral("SELECT idrfc FROM rfc WHERE TRIM(rfc) = :r"));
    q.bind(QStringLiteral("r"), QString::fromLatin1(RfcEmisorCFDI));
    q.open();
    // No row for the supplier leaves 0, the mark of an id not found.
    d.idRFC = q.eof() ? 0 : q.field(QStringLiteral("idrfc")).asInteger();
    q.close();
    // Pairs each id with its Spanish name, so that porque can say which one is lacking.
    return completos({{"la subcuenta de cajas chicas", d.cuentas.CajasChicas},
                      {"la subcuenta de papelería", d.papeleria},
                      {"la subcuenta de IVA por recuperar 16", d.iva16},
                      {"el RFC del proveedor", d.idRFC}},
                     porque);
}

// The express window of the firm's person type, the first expense of goods
// chosen, one to three files read into its grid and saved: each row one
// invoice under the month's entry, a file without folio under the number
// the window proposed or, when another clerk took it, the next free one.
Tesoreria::Hecho Compras::express(std::mt19937 &azar) {
    // The two windows share a base class, so the steps are the same for both except for the save
    // button's name.
    Datos &d = *d_;
    const bool moral = dbmAdministrativo->TipoPersona.trimmed() == QLatin1String("Moral");
    std::unique_ptr<VentanaCompraExpress> w;
    if (moral)
        w = std::make_unique<TfrmAltaFacProvExpressM>();
    else
        w = std::make_unique<TfrmAltaFacProvExpressCFDI>();
    w->show();
    eligeEn(hijo<QComboBox>(w.get(), "cbxTipoCtasGastos"), 1);
    eligeEn(hijo<QComboBox>(w.get(), "cbxTipoGasto"), 1);
    QStringList archivos, uuids;
    const int n = std::uniform_int_distribution<int>(1, 3)(azar);
    for (int i = 0; i < n; ++i) {
        QString uuid;
        const QString a = d.archivo(azar, uuid);
        if (a.isEmpty()) return {nullptr, QStringLiteral("no se pudo escribir el CFDI de la compra express")};
        archivos << a;
        uuids << uuid;
    }
    // Drops messages from opening the window, so the texts quoted later belong to this purchase.
    if (auto *dl = d.dialogos()) dl->clear();
    // Stands in for the file chooser; the list is captured by copy.
    w->ElegirXML = [archivos] { return archivos; };
    QTest::mouseClick(hijo<QPushButton>(w.get(), "btnSelCFDI"), Qt::LeftButton);
    int nuevas = 0;
    for (const FilaCompraExpress &f : w->Filas) nuevas += f.nueva() ? 1 : 0;
    // Stops before saving unless all the files became new rows.
    if (nuevas != n) {
        const QString t = d.dialogos() ? d.dialogos()->texts().join(QLatin1Char(' ')) : QString();
        return {nullptr, QStringLiteral("la compra express leyó %1 de %2 archivos: %3").arg(nuevas).arg(n).arg(t)};
    }
    QTest::mouseClick(hijo<QPushButton>(w.get(), moral ? "btnCargarBD" : "btnGuardar"), Qt::LeftButton);
    // Matches by UUID, so only rows from this call's files count.
    int guardadas = 0;
    for (const FilaCompraExpress &f : w->Filas)
        if (uuids.contains(f.uuid.trimmed().toUpper()) && f.guardada()) ++guardadas;
    const QString t = d.dialogos() ? d.dialogos()->texts().join(QLatin1Char(' ')) : QString();
    if (guardadas == 0) return {nullptr, QStringLiteral("la compra express no se guardó: ") + t};
    // A partial save is reported as a failure, even though some invoices are stored: with 2 of 3
    // saved the kind is null and the text says so.
    if (guardadas < n)
        return {nullptr, QStringLiteral("la compra express guardó %1 de %2 facturas: %3").arg(guardadas).arg(n).arg(t)};
    // Counts as one document whether it held one invoice or three.
    return {"compra express", {}};
}

// One CFDI read in the supplier-invoice window: header and proposed line
// from the document, the expense chosen, the line added, saved.
Tesoreria::Hecho Compras::facturaCFDI(std::mt19937 &azar) {
    Datos &d = *d_;
    QString uuid;
    const QString archivo = d.archivo(azar, uuid);
    if (archivo.isEmpty()) return {nullptr, QStringLiteral("no se pudo escribir el CFDI del proveedor")};
    auto w = std::make_unique<TfrmAltaFacProvCFDI>();
    w->show();
    if (auto *dl = d.dialogos()) dl->clear();
    w->ElegirXML = [archivo] { return archivo; };
    // The file is read before the expense is chosen and the line added, since the proposed line
    // comes from the document.
    QTest::mouseClick(hijo<QPushButton>(w.get(), "btnSelCFDI"), Qt::LeftButton);
    eligeEn(hijo<QComboBox>(w.get(), "cbxNomCtaMayor"), 1);
    eligeEn(hijo<QComboBox>(w.get(), "cbxTipoGasto"), 1);
    QTest::mouseClick(hijo<QPushButton>(w.get(), "btnAgregar"), Qt::LeftButton);
    // Without a line there is nothing to save, so it ends here with what the dialogs said.
    if (w->Lineas.isEmpty()) {
        const QString t = d.dialogos() ? d.dialogos()->texts().join(QLatin1Char(' ')) : QString();
        return {nullptr, QStringLiteral("la factura del CFDI no tomó su renglón: ") + t};
    }
    QTest::mouseClick(hijo<QPushButton>(w.get(), "btnGuardar"), Qt::LeftButton);
    // Success is judged by finding the UUID among the supplier invoices, not by how the window
    // looks after the click.
    if (func->IDFacturaPorUUID(QStringLiteral("Proveedor"), uuid) <= 0) {
        const QString t = d.dialogos() ? d.dialogos()->texts().join(QLatin1Char(' ')) : QString();
        return {nullptr, QStringLiteral("la factura del CFDI %1 no se guardó: %2").arg(uuid, t)};
    }
    return {"factura proveedor cfdi", {}};
}

// A reimbursement of two or three stationery receipts with 16 % IVA from the
// demo supplier, dated today, under the number the window shows (the save
// takes the month's next when another clerk took it first).
Tesoreria::Hecho Compras::cajaChica(std::mt19937 &azar) {
    Datos &d = *d_;
    // Read once, so the date, year and month agree even if midnight passes meanwhile.
    const QDate hoy = QDate::currentDate();
    qv::cajachica::CajaChica c;
    c.Fecha = hoy;
    // The number runs separately per company, box type, year and month, hence the four filters.
    c.NumCajaChica =
        int(db::Numbering::shown(func->Conexion(), QStringLiteral("caja chica"), QStringLiteral("numcajachica"),
                                 {{QStringLiteral("idempresa"), dbmAdministrativo->IDEmpresa},
                                  {QStringLiteral("tipocaja"), QStringLiteral("Caja")},
                                  {QStringLiteral("ejercicio"), hoy.year()},
                                  {QStringLiteral("mes"), hoy.month()}}));
    const int n = std::uniform_int_distribution<int>(2, 3)(azar);
    for (int i = 0; i < n; ++i) {
        qv::cajachica::CapturaRecibo k;
        // Multiples of 116 split exactly at 16 %: a draw of 5 gives 580, that is 500 plus 80 of
        // IVA. Totals run from 116 to 4640.
        k.total = Currency(116 * std::uniform_int_distribution<int>(1, 40)(azar));
        // The flags go with their values: this one says a total was entered, hayPorcIVA that a
        // rate was.
        k.totalVacio = false;
        k.tieneIVA = QStringLiteral("Sí");
        k.porcIVA = Currency(16);
        k.hayPorcIVA = true;
        k.tipoPersonaEmpresa = dbmAdministrativo->TipoPersona;
        k.tipoPersonaRFC = QStringLiteral("Moral");
        k.nomFijo = QStringLiteral("Papelería y artículos de oficina");
        k.idCuenta = d.papeleria;
        qv::cajachica::ReciboCaja r;
        r.numFactura = QStringLiteral("R%1").arg(std::uniform_int_distribution<int>(1, 99999)(azar));
        r.tipoGasto = r.nomFijo = k.nomFijo;
        r.tieneIVA = k.tieneIVA;
        r.tipoPersona = k.tipoPersonaRFC;
        r.rfc = QString::fromLatin1(RfcEmisorCFDI);
        r.idRFC = d.idRFC;
        r.idCuenta = d.papeleria;
        r.idCuentaIVA = d.iva16;
        // Puts the computed amounts into the receipt; it must precede the sum below, which reads
        // r.total.
        qv::cajachica::AplicaCalculo(r, qv::cajachica::CalculaRecibo(k));
        c.Recibos << r;
        // The reimbursement is the sum of its receipts: 116 and 232 make 348.
        c.ImporteReembolso += r.total;
    }
    qv::cajachica::GuardaCajaChica g;
    if (!g.Guarda(c, d.cuentas)) return {nullptr, QStringLiteral("la caja chica no se guardó: ") + g.Errores};
    return {"caja chica", {}};
}

}  // namespace oficina
