#pragma once

// The invoice window on the demo firm, logged in, with the test CSD in the
// program folder and a fixed clock, for the complements' tests.
#include "Oraculo.h"
#include "data/Tfunc.h"
#include "parties/ReceptorCliente.h"
#include "platform/db/Query.h"
#include "sales/factura/CFDIFactura.h"
#include "sales/factura/GuardadoVentanaFactura.h"
#include "sales/factura/TfrmAltaFacElecV33.h"
#include "shell/VentanasRegistro.h"
#include "tests/shell/ShellFixture.h"
#include "tests/support/ServidorPrueba.h"
#include "ui_TfrmAltaFacElecV33.h"
#include "tests/sales/factura/FacturaAGuardar.h"

#include <QComboBox>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace qv::test {
QString satPath(const QString &relative);
}  // namespace qv::test

namespace complementos {

class ComplementosTest : public qv::test::ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        if (IsSkipped()) return;
        login(qv::database::DemoData::Usuario);
        ASSERT_NE(frmMenuPublico, nullptr);
        ASSERT_TRUE(onFirm());
        dlg->clear();
        dbm->RazonSocial = QStringLiteral("Escuela Kemper Urgate");
        ASSERT_TRUE(carpeta.isValid());
        const QString base = QStringLiteral("csd/EKU9003173C9/EKU9003173C9");
        for (const char *ext : {".cer", ".key"})
            ASSERT_TRUE(QFile::copy(qv::test::satPath(base + QLatin1String(ext)),
                                    carpeta.path() + QStringLiteral("/EKU9003173C9") + QLatin1String(ext)));
        const QString ruta = carpeta.path() + QLatin1Char('/');
        TfrmAltaFacElecV33::CarpetaPrograma = [ruta] { return ruta; };
        TfrmAltaFacElecV33::Ahora = [] { return QDateTime(QDate(2026, 6, 15), QTime(10, 0)); };
    }
    void TearDown() override {
        servidor.reset();
        delete frmAltaFacElecV33;
        TfrmAltaFacElecV33::CarpetaPrograma = [] { return QCoreApplication::applicationDirPath() + QLatin1Char('/'); };
        TfrmAltaFacElecV33::Ahora = [] { return QDateTime::currentDateTime(); };
        TfrmAltaFacElecV33::FallaGuardado = nullptr;
        TfrmAltaFacElecV33::GenerarDocumento = &TfrmAltaFacElecV33::DocumentoCFDI;
        ShellTest::TearDown();
    }
    qint64 uno(const QString &sql) {
        qv::db::Query q(firm(), sql);
        q.open();
        return q.eof() ? 0 : q.field(q.fieldNames().first()).asInt64();
    }
    // Opens the window of the version ("33" or "40"); a company key makes the
    // firm a notary office ("NOTARIOS") for the window.
    TfrmAltaFacElecV33 *abre(const char *version = "33", const char *claveEmpresa = nullptr) {
        if (claveEmpresa) dbm->ClaveEmpresa = QString::fromLatin1(claveEmpresa);
        // The demo's invoice series is set up for 4.0; a 3.3 window takes it as 3.3.
        sqlFirm(QStringLiteral("UPDATE \"empresas folios\" SET version = '%1' WHERE nomcomprobante = 'Factura CFD'")
                    .arg(QString::fromLatin1(version).insert(1, QLatin1Char('.'))));
        preparaTimbrado();
        frmMenuPublico->ItemClick(QStringLiteral("mniFacElecCFDIVer") + QString::fromLatin1(version));
        w = frmAltaFacElecV33;
        if (w) u = w->ui.get();
        dlg->clear();
        return w;
    }
    // Customer 2 of the demo with PUE / 03 / G03.
    void cliente() {
        u->edtNumCliente->setText(QStringLiteral("2"));
        QTest::keyClick(u->edtNumCliente, Qt::Key_Return);
        elige(u->cbxMetodoPago, "PUE");
        elige(u->cbxFormaPago, "03");
        elige(u->cbxUsoCFDI, "G03");
        elige(u->cbxNomExportacion, "01");
        if (u->edtRFCCliente->text().size() == 12)
            u->edtRFCCliente->setText(QLatin1Char(' ') + u->edtRFCCliente->text());
        dlg->clear();
    }
    // One taxed concept line (the demo's advice service).
    void linea(const char *cantidad = "2", const char *precio = "500") {
        dbm->TipoPersona = QStringLiteral("Moral");
        dbm->PrecioConImpuesto = false;
        if (idProducto == 0) {
            const int idSubcuenta = int(uno(QStringLiteral(
                "SELECT s.idcuentacontable FROM \"catalogo cuentas contables\" s JOIN \"catalogo cuentas contables\" m "
                "ON m.idcuentacontable = s.idctamayor WHERE s.idempresa = 1 AND m.nomcuentafijo = 'VENTAS' "
                "AND s.posicion = 1")));
            sqlFirm(QStringLiteral("UPDATE \"catalogo cuentas contables\" SET esexenta = 0, estasacero = 0 "
                                   "WHERE idcuentacontable = ") +
                    QString::number(idSubcuenta));
            idProducto = int(uno(QStringLiteral("SELECT idproducto FROM productos WHERE claveproducto = 'ASESORIA'")));
        }
        // A wording typed without a code: the customer's new concept, which
        // the save registers under the customer's next number (the line's
        // NoIdentificacion).
        u->edtCodigo->clear();
        u->edtCuentaVenta->setText(QStringLiteral("1"));
        QTest::keyClick(u->edtCuentaVenta, Qt::Key_Return);
        u->mmoConcepto->setPlainText(QStringLiteral("Asesoría"));
        u->cbxClaveProdServ->setCurrentIndex(1);
        u->cbxUniMedS->setCurrentIndex(1);
        u->edtCantidad->setText(QString::fromLatin1(cantidad));
        u->edtPrecio->setText(QString::fromLatin1(precio));
        u->btnAgregar->click();
        dlg->clear();
    }
    // The id of the last invoice stored.
    int ultimaFactura() { return int(uno(QStringLiteral("SELECT MAX(idfactura) FROM facturas"))); }
    // Chooses the entry of a catalogue combo by its SAT key, as the clerk
    // reads it at the start of the entry ("PUE - Pago en una sola
    // exhibición"); fails the test when the combo has no such entry.
    static void elige(QComboBox *c, const char *clave) {
        const QString k = QString::fromUtf8(clave);
        for (int i = 0; i < c->count(); ++i) {
            const QString t = c->itemText(i).trimmed();
            if (t == k || t.startsWith(k + QStringLiteral(" - "))) {
                c->setCurrentIndex(i);
                return;
            }
        }
        ADD_FAILURE() << c->objectName().toStdString() << " has no entry " << clave;
    }
    static int indiceTexto(QComboBox *c, const QString &texto) {
        for (int i = 0; i < c->count(); ++i)
            if (c->itemText(i).contains(texto, Qt::CaseInsensitive)) return i;
        return -1;
    }

    // The stamping set-up of the window, for the tests that start a local
    // provider in `servidor`: its address, its name and the output folder,
    // in the folio settings.  The window reads them as it opens (abre writes
    // them first once the provider is running) and again for each new
    // invoice.
    void preparaTimbrado() {
        if (!servidor) return;
        ASSERT_TRUE(salida.isValid());
        qv::db::Query q(firm(), QStringLiteral("UPDATE \"empresas folios\" SET nompac = 'Facturación Moderna', "
                                               "urltimbrado = :u, urltimbradoresp = '', ruta = :r "
                                               "WHERE nomcomprobante = 'Factura CFD'"));
        q.bind(QStringLiteral("u"), servidor->url());
        q.bind(QStringLiteral("r"), salida.path());
        q.exec();
    }
    // Saves with the window's button, answering the key's password; the id
    // of the invoice saved (0 when none was).
    int guarda() {
        const int antes = ultimaFactura();
        dlg->answerInput(claveCsd());
        u->btnGuardar->click();
        const int id = ultimaFactura();
        return id > antes ? id : 0;
    }
    // The series and number an invoice was saved with.
    std::pair<QString, int> serieYNumero(int idFactura) {
        qv::db::Query q(firm(), QStringLiteral("SELECT serie, numfactura FROM facturas WHERE idfactura = :f"));
        q.bind(QStringLiteral("f"), idFactura);
        q.open();
        return {q.field(QStringLiteral("serie")).asString().trimmed(),
                q.field(QStringLiteral("numfactura")).asInteger()};
    }
    // The saved invoice looked up as the clerk finds it: the consult window
    // of the version ("33" or "40"), its series and number typed, Enter.
    void consultaGuardada(const char *version, int idFactura) {
        const auto [serie, numero] = serieYNumero(idFactura);
        delete frmAltaFacElecV33;
        frmMenuPublico->ItemClick(QStringLiteral("mniConsultaCFDV") + QString::fromLatin1(version));
        w = frmAltaFacElecV33;
        ASSERT_NE(w, nullptr);
        u = w->ui.get();
        u->edtSerie->setText(serie);
        u->edtNumFactura->setText(QString::number(numero));
        QTest::keyClick(u->edtNumFactura, Qt::Key_Return);
        ASSERT_EQ(GuardadoVentanaFactura(*w).FacturaGuardada(), idFactura) << dlg->texts().join(QLatin1Char('|')).toStdString();
    }
    // The notaries' tab filled (window of a notary office, customer and line
    // captured): one property, one seller, two buyers of 50 each; the index of
    // Nuevo León in the states' list.
    int capturaNotarios() {
        u->chkActivarNotarios->click();
        const int nl = indiceTexto(u->cbxEstadoNotaria, QStringLiteral("Nuevo Le"));
        u->edtNomNotario->setText(QStringLiteral("Lic. Ana Ruiz"));
        u->edtCURPNotario->setText(QStringLiteral("RUAA750505MNLZNN01"));
        u->edtNumNotaria->setText(QStringLiteral("7"));
        u->cbxEstadoNotaria->setCurrentIndex(nl);
        u->mmoAdscripcion->setPlainText(QStringLiteral("Primer\nDistrito"));
        u->edtNumInstrumento->setText(QStringLiteral("4512"));
        u->edtMontoOp->setText(QStringLiteral("1160000"));
        QTest::keyClick(u->edtMontoOp, Qt::Key_Return);
        u->cbxTipoInmueble->setCurrentIndex(0);
        u->edtCalleInm->setText(QStringLiteral("Hidalgo 100"));
        u->edtMunicipioInm->setText(QStringLiteral("Monterrey"));
        u->cbxEstadoInm->setCurrentIndex(nl);
        u->cbxPaisInm->setCurrentIndex(indiceTexto(u->cbxPaisInm, QStringLiteral("xico")));
        u->edtCPInm->setText(QStringLiteral("64000"));
        u->btnAgregarInm->click();
        u->edtNomEnajenante->setText(QStringLiteral("Pedro"));
        u->edtApPaternoEnaj->setText(QStringLiteral("López"));
        u->edtRFCEnaj->setText(QStringLiteral("LOPP800101AB1"));
        u->edtCURPEnaj->setText(QStringLiteral("LOPP800101HNLPDD01"));
        u->chkCoproSocConyugalA->click();
        for (const char *nombre : {"María", "José"}) {
            u->edtNomAdquiriente->setText(QString::fromUtf8(nombre));
            u->edtRFCAdquiriente->setText(QStringLiteral("GOMM850202CD2"));
            u->edtApPaternoAdq->setText(QStringLiteral("Gómez"));
            u->edtCURPAdquiriente->setText(QStringLiteral("GOMM850202MNLMRR05"));
            u->edtPorcAdquiriente->setText(QStringLiteral("50"));
            u->btnAgregarAdquiriente->click();
        }
        return nl;
    }
    // The foreign-trade tab filled on a window of the version, with two
    // specific descriptions on its one goods line; the line is added.  The
    // goods are portable computers: under 4.0 the SAT's tariff item of the
    // heading 8471.30 "Las demás" (8471300199), counted in pieces (06), as
    // its catalogue gives it; under 3.3 the eight digits of foreign trade
    // 1.1's catalogue (84713001), counted in kilos (01).
    void capturaComercioExterior(const char *version) {
        const bool v40 = QByteArray(version) == "40";
        const QString fraccion = v40 ? QStringLiteral("8471300199") : QStringLiteral("84713001"),
                      texto = v40 ? QStringLiteral("Las demás") : QStringLiteral("Máquinas portátiles"),
                      unidad = v40 ? QStringLiteral("06") : QStringLiteral("01"),
                      nomUnidad = v40 ? QStringLiteral("PIEZA") : QStringLiteral("KILO");
        sqlFirm(QStringLiteral(
            "INSERT INTO \"empresas addendas\" (idempresa, tipoaddenda) VALUES (1, 'COMERCIO EXTERIOR')"));
        if (uno(QStringLiteral("SELECT COUNT(*) FROM \"cat unidadaduana\" WHERE cveunidadad = '%1'").arg(unidad)) == 0)
            sqlFirm(QStringLiteral("INSERT INTO \"cat unidadaduana\" (numunidadad, cveunidadad, descripcion) "
                                   "VALUES (%1, '%2', '%3')")
                        .arg(unidad.toInt())
                        .arg(unidad, nomUnidad));
        if (uno(QStringLiteral("SELECT COUNT(*) FROM \"cat fraccionarancelaria\" WHERE cvefraccion = '%1'").arg(fraccion)) ==
            0)
            sqlFirm(QStringLiteral("INSERT INTO \"cat fraccionarancelaria\" (cvefraccion, descripcion, cveunidadad) "
                                   "VALUES ('%1', '%2', '06')")
                        .arg(fraccion, texto));
        sqlFirm(QStringLiteral("INSERT INTO \"cat unidadaduana empresa\" (idempresa, cveunidadad) VALUES (1, '%1')")
                    .arg(unidad));
        sqlFirm(QStringLiteral("INSERT INTO \"cat fraccionarancelaria empresa\" (idempresa, cvefraccion) VALUES (1, '%1')")
                    .arg(fraccion));
        ASSERT_NE(abre(version), nullptr);
        cliente();
        linea();
        preparaTimbrado();
        u->chkComplComExt->click();
        elige(u->cbxTipoOperacion, "2");
        elige(u->cbxClavePedimento, "A1");
        elige(u->cbxIncoterm, "FOB");
        // The line's 1,000.00 pesos (2 × 500.00) at 17.5 pesos a dollar:
        // 1,000.00 ÷ 17.5 = 57.142857…, 57.14 dollars, the good's value and the total.
        u->edtTipoCambioUSD->setText(QStringLiteral("17.5"));
        u->edtTotalUSD->setText(QStringLiteral("57.14"));
        u->edtCalleEmisor->setText(QStringLiteral("Av. Constitución 1"));
        u->edtCPEmisor->setText(QStringLiteral("64000"));
        elige(u->cbxEstadoEmisor, "NLE");
        u->edtCalleRecep->setText(QStringLiteral("Main St 100"));
        u->edtCPRecep->setText(QStringLiteral("64000"));
        elige(u->cbxEstadoRecep, "NLE");
        ClienteDevuelto c;
        c.origen = QStringLiteral("FacturaElec3 Aduana");
        c.idCliente = qv::test::facturaAGuardar(w).idCliente;
        c.nomCliente = QStringLiteral("Importadora del Norte Inc");
        c.fila = {{QStringLiteral("domicilio"), QStringLiteral("Main St 100")},
                  {QStringLiteral("cveestado"), QStringLiteral("TX")},
                  {QStringLiteral("cvepais"), QStringLiteral("USA")},
                  {QStringLiteral("codigopostal"), QStringLiteral("78040")}};
        w->RecibeCliente(c);
        u->edtNumRegIdTrib->setText(QStringLiteral("121585958"));
        u->edtNoIdentificacion->setText(QStringLiteral("1"));
        elige(u->cbxFracArancelaria, fraccion.toLatin1().constData());
        elige(u->cbxUnidadAduana, unidad.toLatin1().constData());
        u->edtCantidadAd->setText(QStringLiteral("2"));
        u->edtValorAduana->setText(QStringLiteral("500"));
        u->edtValorDolares->setText(QStringLiteral("57.14"));
        // Two specific descriptions for the line; one without a brand is refused.
        u->edtModelo->setText(QStringLiteral("Sin marca"));
        u->btnAgregarDescripcion->click();
        EXPECT_EQ(dlg->lastText(), QStringLiteral("Debe capturar la marca de la mercancía."));
        for (const auto &d : descripciones) {
            u->edtMarca->setText(d.marca);
            u->edtModelo->setText(d.modelo);
            u->edtSubModelo->setText(d.subModelo);
            u->edtNumeroSerie->setText(d.numeroSerie);
            QTest::keyClick(u->edtNumeroSerie, Qt::Key_Return);
        }
        EXPECT_EQ(u->lstDescripciones->count(), 2);
        u->btnAgregarMercAd->click();
        // The goods line as the save stores it keeps both descriptions.
        QList<TfrmAltaFacElecV33::DescripcionComExt> guardadas;
        for (const auto &m : CFDIFactura(*w).ComercioExteriorAGuardar().mercancias)
            if (m.noIdentificacion == QLatin1String("1"))
                for (const auto &d : m.descripciones) guardadas.append({d.marca, d.modelo, d.subModelo, d.numeroSerie});
        EXPECT_EQ(guardadas, descripciones);
        EXPECT_EQ(u->lstDescripciones->count(), 0);
        dlg->clear();
    }

    const QList<TfrmAltaFacElecV33::DescripcionComExt> descripciones{
        {QStringLiteral("Dell"), QStringLiteral("Latitude 5440"), QString(), QStringLiteral("SN-001")},
        {QStringLiteral("Dell"), QStringLiteral("Latitude 5440"), QStringLiteral("i7"), QStringLiteral("SN-002")}};

    QTemporaryDir carpeta, salida;
    // The local provider of the tests that stamp.
    std::unique_ptr<prueba::ServidorPrueba> servidor;
    int idProducto = 0;
    TfrmAltaFacElecV33 *w = nullptr;
    Ui::TfrmAltaFacElecV33 *u = nullptr;
};

}  // namespace complementos
