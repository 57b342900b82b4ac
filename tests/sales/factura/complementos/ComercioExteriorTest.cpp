// The foreign-trade complement on the invoice window of a demo firm that
// works with it: the prepared lists and addresses, the goods added and
// refused, the addressee handed back by the customer dialogs, and every
// sentence of the check before saving.
#include "ComplementosFixture.h"
#include "platform/money/AmountText.h"
#include "sales/factura/CFDIFactura.h"
#include "sales/factura/SelladoVentanaFactura.h"
#include "sales/factura/ValidacionFactura.h"
#include "ui_TfrmAltaFacElecV33.h"

#include "parties/ReceptorCliente.h"
#include "tests/sales/LineasVentaPrueba.h"

#include <functional>

using qv::test::CV;
using qv::test::campoLinea;
using qv::test::ponCampoLinea;

using namespace complementos;

namespace {

class ComercioExterior : public ComplementosTest {
protected:
    void SetUp() override {
        ComplementosTest::SetUp();
        if (IsSkipped()) return;
        sqlFirm(QStringLiteral("INSERT INTO \"empresas addendas\" (idempresa, tipoaddenda) VALUES (1, 'COMERCIO EXTERIOR')"));
        catalogos();
        ASSERT_NE(abre("33"), nullptr);
        ASSERT_TRUE(u->chkComplComExt->isVisibleTo(w));
        cliente();
        u->chkComplComExt->click();
        ASSERT_TRUE(u->pgcFactura->isTabVisible(u->pgcFactura->indexOf(u->tbsComplComExt)));
        dlg->clear();
    }
    // The company offers one tariff fraction and one customs unit.
    void catalogos() {
        if (uno(QStringLiteral("SELECT COUNT(*) FROM \"cat unidadaduana\" WHERE cveunidadad = '01'")) == 0)
            sqlFirm(QStringLiteral("INSERT INTO \"cat unidadaduana\" (numunidadad, cveunidadad, descripcion) "
                                   "VALUES (1, '01', 'KILO')"));
        if (uno(QStringLiteral("SELECT COUNT(*) FROM \"cat fraccionarancelaria\" WHERE cvefraccion = '84713001'")) == 0)
            sqlFirm(QStringLiteral("INSERT INTO \"cat fraccionarancelaria\" (cvefraccion, descripcion, cveunidadad) "
                                   "VALUES ('84713001', 'Máquinas portátiles', '06')"));
        sqlFirm(QStringLiteral("INSERT INTO \"cat unidadaduana empresa\" (idempresa, cveunidadad) VALUES (1, '01')"));
        sqlFirm(QStringLiteral("INSERT INTO \"cat fraccionarancelaria empresa\" (idempresa, cvefraccion) "
                               "VALUES (1, '84713001')"));
    }
    // The SAT key of the entry a catalogue combo shows ("MEX - México").
    static QString claveElegida(QComboBox *c) {
        return c->currentText().section(QStringLiteral(" - "), 0, 0).trimmed();
    }
    // The combo offers the entry of that key.
    static bool ofrece(QComboBox *c, const char *clave) {
        for (int i = 0; i < c->count(); ++i)
            if (c->itemText(i).section(QStringLiteral(" - "), 0, 0).trimmed() == QLatin1String(clave)) return true;
        return false;
    }
    // The id of the customs unit "01" the goods' row keeps beside its key.
    QString idUnidadKilo() {
        return QString::number(uno(QStringLiteral("SELECT idcatunidadad FROM \"cat unidadaduana\" WHERE cveunidadad = '01'")));
    }
    void mercancia(const char *id = "SKU-1") {
        u->edtNoIdentificacion->setText(QString::fromLatin1(id));
        elige(u->cbxFracArancelaria, "84713001");
        elige(u->cbxUnidadAduana, "01");
        u->edtCantidadAd->setText(QStringLiteral("2"));
        u->edtValorAduana->setText(QStringLiteral("500"));
        u->edtValorDolares->setText(QStringLiteral("1000"));
    }
    // The addressee handed back by the customer search; `falta` takes out
    // what its record lacks.
    void destinatario(const std::function<void(ClienteDevuelto &)> &falta = {}) {
        ClienteDevuelto c;
        c.origen = QStringLiteral("FacturaElec3 Aduana");
        c.idCliente = 77;
        c.numCliente = 15;
        c.nomCliente = QStringLiteral("Importadora del Norte Inc");
        c.rfcCliente = QStringLiteral("XEXX010101000");
        c.fila = {{QStringLiteral("domicilio"), QStringLiteral("Main St 100")},
                  {QStringLiteral("cveestado"), QStringLiteral("TX")},
                  {QStringLiteral("cvepais"), QStringLiteral("USA")},
                  {QStringLiteral("codigopostal"), QStringLiteral("78040")},
                  {QStringLiteral("delegacion"), QStringLiteral("Laredo")}};
        if (falta) falta(c);
        w->RecibeCliente(c);
    }
    // A capture the check accepts; without the addressee, one the check
    // refuses for it alone.
    void capturaCompleta(bool conDestinatario = true) {
        elige(u->cbxTipoOperacion, "2");
        elige(u->cbxClavePedimento, "A1");
        elige(u->cbxIncoterm, "FOB");
        u->edtTipoCambioUSD->setText(QStringLiteral("17.5"));
        u->edtTotalUSD->setText(QStringLiteral("1000"));
        elige(u->cbxPaisEmisor, "MEX");
        emit u->cbxPaisEmisor->activated(u->cbxPaisEmisor->currentIndex());
        elige(u->cbxPaisRecep, "MEX");
        emit u->cbxPaisRecep->activated(u->cbxPaisRecep->currentIndex());
        u->edtCalleEmisor->setText(QStringLiteral("Av. Constitución 1"));
        u->edtCPEmisor->setText(QStringLiteral("64000"));
        elige(u->cbxEstadoEmisor, "NLE");
        u->edtCalleRecep->setText(QStringLiteral("Main St 100"));
        u->edtCPRecep->setText(QStringLiteral("78040"));
        elige(u->cbxEstadoRecep, "NLE");
        if (conDestinatario) destinatario();
        u->edtNumRegIdTrib->setText(QStringLiteral("121585958"));
        mercancia();
        u->btnAgregarMercAd->click();
        dlg->clear();
    }
    // The same capture on an invoice started anew ("Limpiar") whose clerk
    // picks no addressee, its goods' row as the check's cases write it.
    void capturaSinDestinatario() {
        u->btnLimpiar->click();
        cliente();
        if (!u->chkComplComExt->isChecked()) u->chkComplComExt->click();
        capturaCompleta(false);
        filaMercancia();
    }
    // The good SKU-1 as the only row of the goods' grid.
    void filaMercancia() {
        if (u->grdAduanas->rowCount() > 2) u->grdAduanas->setRowCount(2);
        u->grdAduanas->setRow(1, {"SKU-1", "84713001", "Máquinas portátiles", "2", "KILO", "500", "1000", "01",
                                  idUnidadKilo()},
                              1);
    }
    // The number the line typed without a code shows as its concept's (the
    // customer's next), as the grid shows it once the line is accepted.
    qint64 numeroMostrado() { return campoLinea(u->grdDetalleFactura, 1, CV::Codigo).trimmed().toLongLong(); }
};

TEST_F(ComercioExterior, TabIsPreparedFromTheCompanyAndTheCustomer) {
    EXPECT_EQ(claveElegida(u->cbxPaisEmisor), QStringLiteral("MEX"));
    EXPECT_EQ(claveElegida(u->cbxPaisRecep), QStringLiteral("MEX"));
    // The issuer's street is the firm's, the receiver's the customer's.
    const auto texto = [this](const char *sql) {
        qv::db::Query q(firm(), QString::fromLatin1(sql));
        q.open();
        return q.eof() ? QString() : q.field(q.fieldNames().first()).asString().trimmed();
    };
    EXPECT_EQ(u->edtCalleEmisor->text().trimmed(), texto("SELECT calle FROM empresas WHERE idempresa = 1"));
    EXPECT_EQ(u->edtCalleRecep->text().trimmed(),
              texto("SELECT domicilio FROM clientes WHERE idempresa = 1 AND numcliente = 2"));
    EXPECT_GT(u->cbxEstadoEmisor->count(), 30);
    EXPECT_EQ(u->grdAduanas->colCount(), 10);
    EXPECT_TRUE(u->grdAduanas->isColHidden(8));
    EXPECT_EQ(u->grdAduanas->cell(1, 0), QStringLiteral("No. Identificación"));
    // Another country refills the receiver's states and keeps its key.
    elige(u->cbxPaisRecep, "USA");
    emit u->cbxPaisRecep->activated(u->cbxPaisRecep->currentIndex());
    EXPECT_EQ(claveElegida(u->cbxPaisRecep), QStringLiteral("USA"));
    EXPECT_TRUE(ofrece(u->cbxEstadoRecep, "TX"));
    EXPECT_FALSE(ofrece(u->cbxEstadoRecep, "NLE"));
}

TEST_F(ComercioExterior, FirmWithoutTheSettingNeverShowsIt) {
    delete frmAltaFacElecV33;
    sqlFirm(QStringLiteral("DELETE FROM \"empresas addendas\""));
    ASSERT_NE(abre("33"), nullptr);
    EXPECT_FALSE(u->chkComplComExt->isVisibleTo(w));
    EXPECT_FALSE(u->pgcFactura->isTabVisible(u->pgcFactura->indexOf(u->tbsComplComExt)));
}

TEST_F(ComercioExterior, GoodsAreAddedOnceAndRefusedWithEveryFailure) {
    qv::ui::Grid *g = u->grdAduanas;
    mercancia();
    u->btnAgregarMercAd->click();
    EXPECT_TRUE(dlg->texts().isEmpty()) << dlg->texts().join(QLatin1Char('|')).toStdString();
    ASSERT_EQ(g->rowCount(), 2) << "the blank row is filled";
    EXPECT_EQ(g->rowTexts(1).mid(1),
              (QStringList{"SKU-1", "84713001", "Máquinas portátiles", "2", "KILO", "500", "1000", "01",
                           idUnidadKilo()}));
    // The edits keep their contents: the same identification is refused.
    u->btnAgregarMercAd->click();
    EXPECT_EQ(dlg->texts(),
              QStringList{QStringLiteral(" Ya se encuentra el número identificador de esa mercanía capturada. ")});
    EXPECT_EQ(g->rowCount(), 2);

    struct Caso {
        const char *nombre;
        std::function<void()> estropea;
        const char *mensaje;
    } casos[] = {
        {"sin identificación", [this] { u->edtNoIdentificacion->setText(QStringLiteral(" ")); },
         " Debe capturar el No. Identificación de la mercancía. "},
        {"sin fracción", [this] { u->cbxFracArancelaria->setCurrentIndex(0); },
         " Debe seleccionar la fracción arancelaria. "},
        {"sin unidad", [this] { u->cbxUnidadAduana->setCurrentIndex(-1); }, " Debe seleccionar la unidad de la mercancía. "},
        {"sin cantidad", [this] { u->edtCantidadAd->clear(); }, " Debe capturar la cantidad aduana de la mercancía. "},
        {"sin valor", [this] { u->edtValorAduana->setText(QStringLiteral("0")); },
         " Debe capturar el valor unitario de la mercancía. "},
        {"sin dólares", [this] { u->edtValorDolares->clear(); }, " Debe capturar el valor en dólares de la mercancía. "},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nombre);
        mercancia("SKU-2");
        k.estropea();
        dlg->clear();
        u->btnAgregarMercAd->click();
        EXPECT_EQ(dlg->texts(), QStringList{QString::fromUtf8(k.mensaje)});
        EXPECT_TRUE(RespuestaVentanaFactura(*w).HuboError());
        EXPECT_EQ(g->rowCount(), 2);
    }
    mercancia("SKU-2");
    u->btnAgregarMercAd->click();
    ASSERT_EQ(g->rowCount(), 3);
    g->setChecked(0, 1, true);
    u->btnQuitarLineasFac->click();
    ASSERT_EQ(g->rowCount(), 2);
    EXPECT_EQ(g->cell(1, 1), QStringLiteral("SKU-2"));
    g->setChecked(0, 1, true);
    u->btnQuitarLineasFac->click();
    ASSERT_EQ(g->rowCount(), 2);
    EXPECT_TRUE(g->rowTexts(1).join(QString()).trimmed().isEmpty());
    EXPECT_FALSE(g->isChecked(0, 1));
}

TEST_F(ComercioExterior, AddresseeIsHandedBackWithoutTouchingTheCustomer) {
    const QString cliente = u->edtNumCliente->text(), nombre = u->edtNomCliente->text();
    destinatario();
    // The save stores the addressee handed back.
    EXPECT_EQ(CFDIFactura(*w).ComercioExteriorAGuardar().idDestinatario, 77);
    EXPECT_EQ(u->edtNumDestinatario->text(), QStringLiteral("15"));
    EXPECT_EQ(u->edtNomDestinatario->text(), QStringLiteral("Importadora del Norte Inc"));
    EXPECT_TRUE(u->mmoDomDestinatario->toPlainText().contains(QStringLiteral("Main St 100")));
    EXPECT_TRUE(u->mmoDomDestinatario->toPlainText().contains(QStringLiteral("TX, USA")))
        << u->mmoDomDestinatario->toPlainText().toStdString();
    EXPECT_EQ(u->edtNumCliente->text(), cliente);
    EXPECT_EQ(u->edtNomCliente->text(), nombre);
}

TEST_F(ComercioExterior, CheckBeforeSavingAddsEachSentence) {
    capturaCompleta();
    const QString previo = RespuestaVentanaFactura(*w).Mensaje();
    EXPECT_FALSE(ValidacionFactura(*w).ValidarComercioExterior()) << RespuestaVentanaFactura(*w).Mensaje().toStdString();
    EXPECT_FALSE(RespuestaVentanaFactura(*w).HuboError());
    EXPECT_EQ(RespuestaVentanaFactura(*w).Mensaje(), previo);
    // The values the check took are those the builder states.
    const qv::documents::ComercioExteriorCFDI x = CFDIFactura(*w).ComercioExteriorCapturado();
    EXPECT_EQ(x.incoterm, QStringLiteral("FOB"));
    EXPECT_EQ(x.clavePedimento, QStringLiteral("A1"));
    EXPECT_EQ(x.tipoCambioUSD, qv::Currency::fromString(QStringLiteral("17.5")));
    EXPECT_EQ(x.emisor, (qv::documents::DomicilioComercioExterior{"Av. Constitución 1", "NLE", "MEX", "64000"}));
    EXPECT_EQ(x.receptor, (qv::documents::DomicilioComercioExterior{"Main St 100", "NLE", "MEX", "78040"}));
    EXPECT_EQ(x.destinatario, (qv::documents::DomicilioComercioExterior{"Main St 100", "TX", "USA", "78040"}));
    EXPECT_EQ(x.nomDestinatario, QStringLiteral("Importadora del Norte Inc"));
    EXPECT_EQ(x.numRegIdTrib, QStringLiteral("121585958"));

    struct Caso {
        const char *nombre;
        std::function<void()> estropea;
        const char *frases;
    } casos[] = {
        {"tipo de operación", [this] { u->cbxTipoOperacion->setCurrentIndex(0); },
         " Debe seleccionar el tipo de operación en comercio exterior. "},
        {"pedimento", [this] { u->cbxClavePedimento->setCurrentIndex(-1); },
         " Debe seleccionar la clave de pedimento en comercio exterior. "},
        {"incoterm", [this] { u->cbxIncoterm->setCurrentIndex(0); },
         " Debe seleccionar la clave de INCOTERM en comercio exterior. "},
        {"tipo de cambio", [this] { u->edtTipoCambioUSD->clear(); },
         " Debe capturar el tipo de cambio USD en comercio exterior. "},
        {"total", [this] { u->edtTotalUSD->clear(); }, " Debe capturar el total USD en comercio exterior. "},
        {"calle emisor", [this] { u->edtCalleEmisor->setText(QStringLiteral(" ")); },
         " Debe estar indicada la calle del emisor. "},
        {"estado emisor", [this] { u->cbxEstadoEmisor->setCurrentIndex(-1); },
         " Debe estar indicado el estado del emisor. "},
        {"cp emisor", [this] { u->edtCPEmisor->clear(); }, " Debe estar indicado el código postal del emisor. "},
        {"país emisor", [this] { u->cbxPaisEmisor->setCurrentIndex(0); }, " Debe estar indicado el país del emisor. "},
        {"calle receptor", [this] { u->edtCalleRecep->clear(); }, " Debe estar indicada la calle del receptor. "},
        {"estado receptor", [this] { u->cbxEstadoRecep->setCurrentIndex(0); },
         " Debe estar indicado el estado del receptor. "},
        {"cp receptor", [this] { u->edtCPRecep->clear(); }, " Debe estar indicado el código postal del receptor. "},
        {"país receptor", [this] { u->cbxPaisRecep->setCurrentIndex(-1); }, " Debe estar indicado el país del receptor. "},
        // No addressee picked: none, and none of its name and address.
        {"sin destinatario", [this] { capturaSinDestinatario(); },
         " Debe seleccionar el destinatario en comercio exterior.  Debe estar indicado el nombre del destinatario. "
         " Debe estar indicada la calle del destinatario.  Debe estar indicado el estado del destinatario. "
         " Debe estar indicado el código postal del destinatario.  Debe estar indicado el país del destinatario. "},
        {"destinatario sin nombre", [this] { destinatario([](ClienteDevuelto &c) { c.nomCliente.clear(); }); },
         " Debe estar indicado el nombre del destinatario. "},
        {"destinatario sin calle",
         [this] { destinatario([](ClienteDevuelto &c) { c.fila.remove(QStringLiteral("domicilio")); }); },
         " Debe estar indicada la calle del destinatario. "},
        {"destinatario sin estado",
         [this] { destinatario([](ClienteDevuelto &c) { c.fila.remove(QStringLiteral("cveestado")); }); },
         " Debe estar indicado el estado del destinatario. "},
        {"destinatario sin cp",
         [this] { destinatario([](ClienteDevuelto &c) { c.fila.remove(QStringLiteral("codigopostal")); }); },
         " Debe estar indicado el código postal del destinatario. "},
        {"destinatario sin país",
         [this] { destinatario([](ClienteDevuelto &c) { c.fila.remove(QStringLiteral("cvepais")); }); },
         " Debe estar indicado el país del destinatario. "},
        {"sin registro tributario", [this] { u->edtNumRegIdTrib->clear(); },
         " Debe estar indicado el número de registro de identidad tributaria del destinatario. "},
        {"mercancía sin fracción", [this] { u->grdAduanas->setCell(2, 1, QString()); },
         " No está seleccionado correctamente la fracción (Fila 1). "},
        {"mercancía sin unidad", [this] { u->grdAduanas->setCell(9, 1, QStringLiteral("0")); },
         " No está seleccionado correctamente la unidad (Fila 1). "},
        {"mercancía sin cantidad, valor ni dólares",
         [this] {
             for (int c : {4, 6, 7}) u->grdAduanas->setCell(c, 1, QStringLiteral("0"));
         },
         " No está capturada la cantidad (Fila 1).  No está capturado el valor unitario (Fila 1).  No está "
         "capturado el valor en dolares (Fila 1). "},
        {"fila sin identificación se salta",
         [this] {
             capturaSinDestinatario();
             u->grdAduanas->setCell(1, 1, QString());
             u->grdAduanas->setCell(2, 1, QString());
         },
         " Debe seleccionar el destinatario en comercio exterior.  Debe estar indicado el nombre del destinatario. "
         " Debe estar indicada la calle del destinatario.  Debe estar indicado el estado del destinatario. "
         " Debe estar indicado el código postal del destinatario.  Debe estar indicado el país del destinatario. "},
    };
    // The check adds its sentences after those the message held: a good
    // refused just before (its identification left blank) keeps its own
    // sentence ahead of the check's.
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nombre);
        capturaCompleta();
        mercancia();
        filaMercancia();
        k.estropea();
        u->edtNoIdentificacion->clear();
        u->btnAgregarMercAd->click();
        const QString antes = RespuestaVentanaFactura(*w).Mensaje();
        ASSERT_EQ(antes, QStringLiteral(" Debe capturar el No. Identificación de la mercancía. "));
        EXPECT_TRUE(ValidacionFactura(*w).ValidarComercioExterior());
        EXPECT_TRUE(RespuestaVentanaFactura(*w).HuboError());
        EXPECT_EQ(RespuestaVentanaFactura(*w).Mensaje(), antes + QString::fromUtf8(k.frases));
    }

    // A rate that is not a number is refused as typed, never read as 0.
    capturaCompleta();
    u->edtTipoCambioUSD->setText(QStringLiteral("x"));
    try {
        ValidacionFactura(*w).ValidarComercioExterior();
        ADD_FAILURE() << "aceptó 'x' como tipo de cambio";
    } catch (const qv::TextConversionError &e) {
        EXPECT_EQ(e.message(), QStringLiteral("'x' no es un valor numérico válido."));
    }
}

TEST_F(ComercioExterior, SaveStopsOnTheCheck) {
    capturaCompleta();
    linea();
    // The good names the concept the line will register.
    ASSERT_GT(numeroMostrado(), 0);
    u->grdAduanas->setCell(1, 1, QString::number(numeroMostrado()));
    u->edtTotalUSD->clear();
    const qint64 antes = uno(QStringLiteral("SELECT COUNT(*) FROM facturas"));
    u->btnGuardar->click();
    EXPECT_EQ(dlg->lastText(), QStringLiteral(" Debe capturar el total USD en comercio exterior. "));
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM facturas")), antes);
}

// A good of the complement names one of the invoice's concepts by its
// NoIdentificacion, the number its line will state once saved: a line
// typed without a code takes the customer's next concept number, one whose
// proposed number another concept of the customer holds takes the one after.
// A good that names none is refused by the save before anything is written,
// each such good named and the focus on the goods; the same document built
// is stopped again before it is sealed.  A good that names the number the
// line will take saves, and the document built from the stored invoice
// passes.
TEST_F(ComercioExterior, GoodsNamingNoConceptAreRefused) {
    // "#k" stands for the customer's next concept number (read once the
    // first line is captured) plus k.
    qint64 n0 = 0;
    const auto numero = [&n0](const char *t) {
        const QString s = QString::fromLatin1(t);
        return s.startsWith(QLatin1Char('#')) ? QString::number(n0 + s.mid(1).toInt()) : s;
    };
    const auto rechazo = [&numero](const std::vector<const char *> &ids) {
        QString m;
        for (const char *id : ids)
            m += QStringLiteral(
                     " La mercancía \"%1\" del comercio exterior no corresponde a ningún concepto de la "
                     "factura: su No. Identificación debe ser el de uno de sus conceptos. ")
                     .arg(numero(id));
        return m;
    };
    struct Caso {
        const char *nombre;
        const char *codigo;  // the line's code as captured ("" none)
        const char *tomara;  // the number the save gives its concept
        std::vector<const char *> mercancias;
        std::vector<const char *> ajenas;  // the goods refused; none: saved
    };
    // In this order: the first save registers the line's concept under #0.
    const Caso casos[] = {
        {"ninguna del concepto", "", "#0", {"SKU-1"}, {"SKU-1"}},
        {"la segunda ajena", "", "#0", {"#0", "SKU-2"}, {"SKU-2"}},
        {"ambas ajenas", "", "#0", {"SKU-1", "SKU-2"}, {"SKU-1", "SKU-2"}},
        {"un número que la línea no tomará", "", "#0", {"#1"}, {"#1"}},
        {"la del número que tomará la línea sin código", "", "#0", {"#0"}, {}},
        {"el número propuesto, ya ocupado, pasa al siguiente", "#0", "#1", {"#0"}, {"#0"}},
        {"la del siguiente que tomará la línea", "#0", "#1", {"#1"}, {}},
    };
    bool construido = false, aceptado = false;
    TfrmAltaFacElecV33::GenerarDocumento = [&](TfrmAltaFacElecV33 &v) {
        construido = true;
        const std::optional<qv::documents::DocumentoVenta> d = CFDIFactura(v).DocumentoFactura(false);
        aceptado = d && CFDIFactura(v).MercanciasConConcepto(*d);
        return aceptado;
    };
    const auto cuentas = [this] {
        return std::vector<qint64>{uno(QStringLiteral("SELECT COUNT(*) FROM facturas")),
                                   uno(QStringLiteral("SELECT COUNT(*) FROM \"facturas detalles\"")),
                                   uno(QStringLiteral("SELECT COUNT(*) FROM \"facturas comext\"")),
                                   uno(QStringLiteral("SELECT COUNT(*) FROM productos")),
                                   uno(QStringLiteral("SELECT COUNT(*) FROM contabilidad"))};
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nombre);
        delete frmAltaFacElecV33;
        ASSERT_NE(abre("33"), nullptr);
        cliente();
        u->chkComplComExt->click();
        dlg->clear();
        capturaCompleta();
        linea();
        if (n0 == 0) n0 = numeroMostrado();
        ASSERT_GT(n0, 0);
        const QString mensaje = rechazo(k.ajenas);
        if (*k.codigo) ponCampoLinea(u->grdDetalleFactura, 1, CV::Codigo, numero(k.codigo));
        u->grdAduanas->setRowCount(int(k.mercancias.size()) + 1);
        for (size_t i = 0; i < k.mercancias.size(); ++i)
            u->grdAduanas->setRow(int(i) + 1,
                                  {numero(k.mercancias[i]), "84713001", "Máquinas portátiles", "2", "KILO", "500",
                                   "1000", "01", idUnidadKilo()},
                                  1);
        const std::vector<qint64> antes = cuentas();
        construido = aceptado = false;
        dlg->clear();
        u->btnGuardar->click();
        if (mensaje.isEmpty()) {
            EXPECT_TRUE(construido && aceptado) << dlg->texts().join(QLatin1Char('|')).toStdString();
            EXPECT_TRUE(dlg->texts().contains(QStringLiteral("La factura se guardó correctamente")))
                << dlg->texts().join(QLatin1Char('|')).toStdString();
            EXPECT_EQ(cuentas()[0], antes[0] + 1);
            EXPECT_EQ(uno(QStringLiteral("SELECT p.numproducto FROM \"facturas detalles\" d JOIN productos p ON "
                                         "p.idproducto = d.idproducto WHERE d.idfactura = %1")
                              .arg(ultimaFactura())),
                      numero(k.tomara).toLongLong());
            continue;
        }
        EXPECT_EQ(dlg->texts(), QStringList{mensaje});
        EXPECT_FALSE(construido);
        EXPECT_EQ(cuentas(), antes) << "nothing written";
        EXPECT_EQ(u->pgcFactura->currentWidget(), u->tbsComplComExt);
        EXPECT_EQ(w->focusWidget(), u->grdAduanas);
        // The build stops the document as the save would state it before
        // anything is sealed.
        ponCampoLinea(u->grdDetalleFactura, 1, CV::Codigo, numero(k.tomara));
        const RespuestaVentanaFactura respuesta(*w);
        QString previo = respuesta.Mensaje();
        EXPECT_FALSE(CFDIFactura(*w).MercanciasConConcepto(CFDIFactura(*w).DocumentoCapturado(false)));
        EXPECT_EQ(respuesta.Mensaje(), previo + mensaje);
        // Nothing sealed before, nothing sealed by the stopped build.
        ASSERT_TRUE(SelladoVentanaFactura(*w).CadenaOriginal().isEmpty());
        previo = respuesta.Mensaje();
        EXPECT_FALSE(CFDIFactura(*w).GenerarCFDI33(false));
        EXPECT_TRUE(respuesta.HuboError());
        EXPECT_EQ(respuesta.Mensaje(), previo + mensaje);
        EXPECT_TRUE(SelladoVentanaFactura(*w).CadenaOriginal().isEmpty());
    }
}

}  // namespace
