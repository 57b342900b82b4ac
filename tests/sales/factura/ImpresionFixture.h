#pragma once

// What the print, mail and cancellation tests of the invoice window share:
// the demo firm logged in, the program folder in a temporary folder with the
// test seal certificate, and invoices saved through the window whose
// electronic document is a real SAT sample put in place as the stamping
// step would (its UUID made unique for each invoice), stored with the
// invoice and recorded as stamped.  The preview window of every report is
// closed by a driver that counts it.

#include "data/Tfunc.h"
#include "platform/db/Query.h"
#include "platform/ui/Modal.h"
#include "documents/TimbradoCFDI.h"
#include "sales/factura/CFDIFactura.h"
#include "sales/factura/GuardadoVentanaFactura.h"
#include "sales/factura/SelladoVentanaFactura.h"
#include "sales/factura/TfrmAltaFacElecV33.h"
#include "shell/VentanasRegistro.h"
#include "tests/sales/VentanaVentasFixture.h"
#include "tests/sales/factura/CapturaVentanaFactura.h"
#include "tests/sales/factura/FacturaAGuardar.h"
#include "tests/shell/ShellFixture.h"
#include "tests/support/TextoPdf.h"
#include "ui_TfrmAltaFacElecV33.h"
#include "tests/sales/LineasVentaPrueba.h"

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QUuid>

using qv::test::CV;
using qv::test::campoLinea;
using qv::test::ponCampoLinea;

namespace qv::test {

QString satPath(const QString &relative);

inline QByteArray leeArchivo(const QString &ruta) {
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
inline bool escribeArchivo(const QString &ruta, const QByteArray &bytes) {
    QFile f(ruta);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}
// The standard output of a tool; empty when it is not installed or fails.
inline QByteArray salidaDe(const QString &programa, const QStringList &args) {
    QProcess p;
    p.start(programa, args);
    if (!p.waitForStarted(10000) || !p.waitForFinished(120000)) return {};
    return p.readAllStandardOutput();
}
inline bool instalado(const QString &programa) {
    return !QStandardPaths::findExecutable(programa).isEmpty();
}

class FacturaImpresa : public VentanaVentasTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        if (IsSkipped()) return;
        preparaVentana<TfrmAltaFacElecV33>();
        if (HasFatalFailure()) return;
        TfrmAltaFacElecV33::GenerarDocumento = [this](TfrmAltaFacElecV33 &w) { return timbra(w); };
    }
    void TearDown() override {
        delete frmAltaFacElecV33;
        TfrmAltaFacElecV33::CarpetaPrograma = [] { return QCoreApplication::applicationDirPath() + QLatin1Char('/'); };
        TfrmAltaFacElecV33::Ahora = [] { return QDateTime::currentDateTime(); };
        TfrmAltaFacElecV33::FallaGuardado = nullptr;
        TfrmAltaFacElecV33::GenerarDocumento = nullptr;
        TfrmAltaFacElecV33::ConstruirVistaPrevia = vistaPreviaOriginal;
        ShellTest::TearDown();
    }

    // The stamping step of the test: the sample becomes the invoice's stamped
    // XML in the output folder, beside an unstamped draft, both named as the
    // print finds them (the firm's RFC, "_", the series and folio), and is
    // stored; the window takes the files and the stamp as from its road.
    bool timbra(TfrmAltaFacElecV33 &w) {
        QString xml = QString::fromUtf8(leeArchivo(satPath(QStringLiteral("samples/") + muestra)));
        if (xml.isEmpty()) return false;
        const QString uuid = QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
        xml.replace(QRegularExpression(QStringLiteral("UUID=\"[^\"]*\"")), QStringLiteral("UUID=\"") + uuid + u'"');
        CFDIFactura cfdi(w);
        documents::TimbradoCFDI road(cfdi.OpcionesTimbrado(SelladoVentanaFactura(w).Version()));
        road.NomArchivo = road.opciones().rfcEmpresa.trimmed() + QLatin1Char('_') + SelladoVentanaFactura(w).SerieFolio();
        const QString base = QDir(road.opciones().rutaSalida).filePath(road.NomArchivo);
        road.ArchivoXMLSinTimbrar = base + QStringLiteral(" (Sin Timbrar).xml");
        if (!escribeArchivo(road.ArchivoXMLSinTimbrar, xml.toUtf8()) ||
            !escribeArchivo(base + QStringLiteral(".xml"), xml.toUtf8()))
            return false;
        road.UUID = uuid;
        road.FechaTimbrado = QStringLiteral("2026-06-15T10:00:05");
        cfdi.TomarArchivos(road);
        cfdi.TomarTimbre(road);
        db::Query q(dbmAdministrativo->cnnAdministrativo,
                    QStringLiteral("INSERT INTO \"facturas xml\" (idfactura, nomarchivoxml, xml) VALUES (:f, :n, :x)"));
        q.bind(QStringLiteral("f"), GuardadoVentanaFactura(w).FacturaGuardada());
        q.bind(QStringLiteral("n"), road.NomArchivo);
        q.bind(QStringLiteral("x"), xml);
        q.exec();
        uuids << uuid;
        return true;
    }

    // The window in capture mode with customer 2 and one 1,000 + IVA line.
    TfrmAltaFacElecV33 *abre(const char *item = "mniFacElecCFDIVer40") {
        frmMenuPublico->ItemClick(QString::fromLatin1(item));
        return frmAltaFacElecV33;
    }
    TfrmAltaFacElecV33 *captura() {
        TfrmAltaFacElecV33 *w = abre();
        if (!w) return nullptr;
        eligeCliente2(w, true);
        const int idVentas = int(uno(QStringLiteral("SELECT MIN(idcuentacontable) FROM \"catalogo cuentas contables\" "
                                                    "WHERE idantecesor = %1 AND esexenta = 0 AND estasacero = 0")
                                         .arg(cuentaFija("VENTAS"))));
        const int idIVA = subcuentaFija("IVA POR COBRAR", "16");
        const int idProducto = int(uno(QStringLiteral("SELECT MIN(idproducto) FROM productos")));
        linea(w, 1, idProducto, idVentas, idIVA, "1000", "160", "1160");
        return w;
    }
    // The catalogue id of a SAT product or service key, as the capture's
    // key list gives it.
    static int idClaveProdServ(const char *clave) {
        qv::db::Query q(func->Conexion(), QStringLiteral("SELECT idcatalogoprodserv FROM \"cat claveprodserv\" "
                                                         "WHERE claveprodserv = :c"));
        q.bind(QStringLiteral("c"), QString::fromLatin1(clave));
        q.open();
        return q.eof() ? 0 : int(q.field(QStringLiteral("idcatalogoprodserv")).asInt64());
    }
    // One concept row of the grid as the capture writes it.
    static void linea(TfrmAltaFacElecV33 *w, int r, int idProducto, int idVentas, int idIVA, const char *subtotal,
                      const char *iva, const char *total, bool exenta = false) {
        qv::ui::Grid *g = w->ui->grdDetalleFactura;
        if (g->rowCount() <= r) g->setRowCount(r + 1);
        const auto m = [](const char *t) { return QString::fromLatin1(t); };
        g->addCheckBox(0, r);
        ponCampoLinea(g, r, CV::ClaveProdServ, QStringLiteral("86121500"));
        ponCampoLinea(g, r, CV::Redaccion, QStringLiteral("Colegiatura de junio"));
        ponCampoLinea(g, r, CV::Cantidad, QStringLiteral("1"));
        ponCampoLinea(g, r, CV::Precio, m(subtotal));
        ponCampoLinea(g, r, CV::Subtotal, m(subtotal));
        for (int c : {6, 8, 9, 10, 24, 28}) g->setCell(c, r, QStringLiteral("0"));
        ponCampoLinea(g, r, CV::IVA, m(iva));
        ponCampoLinea(g, r, CV::Total, m(total));
        ponCampoLinea(g, r, CV::IDProducto, QString::number(idProducto));
        ponCampoLinea(g, r, CV::IDCuentaContable, QString::number(idVentas));
        ponCampoLinea(g, r, CV::IDCtaIVA, exenta ? QString() : QString::number(idIVA));
        ponCampoLinea(g, r, CV::TieneRetencion, QStringLiteral("0"));
        ponCampoLinea(g, r, CV::EsExenta, exenta ? QStringLiteral("-1") : QStringLiteral("0"));
        ponCampoLinea(g, r, CV::PorcIVA, exenta ? QStringLiteral("0") : QStringLiteral("16"));
        ponCampoLinea(g, r, CV::PorcRetIVA, QStringLiteral("0"));
        ponCampoLinea(g, r, CV::PorcRetISR, QStringLiteral("0"));
        ponCampoLinea(g, r, CV::Importe, m(subtotal));
        ponCampoLinea(g, r, CV::UnidadMedida, QStringLiteral("Servicio"));
        ponCampoLinea(g, r, CV::ClaveUnidad, QStringLiteral("E48"));
        ponCampoLinea(g, r, CV::IDCatProdServ, QString::number(idClaveProdServ("86121500")));
        ponCampoLinea(g, r, CV::EsTasaCero, QStringLiteral("0"));
        totalesSiguenLineas(w);
    }
    void guarda(TfrmAltaFacElecV33 *w) { QTest::mouseClick(w->ui->btnGuardar, Qt::LeftButton); }
    int ultimaFactura() { return int(uno(QStringLiteral("SELECT MAX(idfactura) FROM facturas"))); }

    // Saves one invoice through the window; its series and number.
    bool guardaUna(QString &serie, int &numero) {
        TfrmAltaFacElecV33 *w = captura();
        if (!w) return false;
        serie = w->ui->edtSerie->text().trimmed();
        numero = w->ui->edtNumFactura->text().toInt();
        dlg->clear();
        guarda(w);
        const bool ok = dlg->texts().contains(QStringLiteral("La factura se guardó correctamente"));
        delete w;
        return ok;
    }
    // The consult window showing a saved invoice.
    TfrmAltaFacElecV33 *consulta(const QString &serie, int numero) {
        TfrmAltaFacElecV33 *w = abre("mniConsultaCFDV40");
        if (!w) return nullptr;
        auto *u = w->ui.get();
        u->edtSerie->setText(serie);
        u->edtNumFactura->setText(QString::number(numero));
        QTest::keyClick(u->edtNumFactura, Qt::Key_Return);
        return w;
    }
    QString salida() const { return carpeta.path() + QStringLiteral("/FAC"); }

    QString muestra = QStringLiteral("cfdiutils_cfdi40-real.xml");
    QStringList uuids;
    // Every preview window shown, closed at once.
    QStringList vistas;
    std::function<void(QDialog &)> enVista;
    qv::ui::ScopedModalDriver modal{[this](QDialog &d) {
        vistas << d.windowTitle();
        if (enVista) enVista(d);
    }};
    std::function<bool(TfrmAltaFacElecV33 &)> vistaPreviaOriginal = TfrmAltaFacElecV33::ConstruirVistaPrevia;
};

// The QR codes zbarimg reads on the first page (empty when zbarimg is missing).
inline QStringList qrDePdf(const QString &pdf, const QString &carpeta) {
    const QString base = QDir(carpeta).filePath(QStringLiteral("qr"));
    salidaDe(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("150"), QStringLiteral("-png"),
                                          QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
                                          QStringLiteral("1"), QStringLiteral("-singlefile"), pdf, base});
    const QByteArray z = salidaDe(QStringLiteral("zbarimg"),
                                  {QStringLiteral("--raw"), QStringLiteral("-q"), base + QStringLiteral(".png")});
    return QString::fromUtf8(z).split(u'\n', Qt::SkipEmptyParts);
}

}  // namespace qv::test
