// The company's filter of the SAT catalogues on the demo firm: opened from
// the invoice, note and receipt windows for each of their catalogues (the
// caller's lists of that catalogue refilled as the filter closes), an entry
// added and removed again from the menu, and the menu's filter handing
// nothing back.
#include "pickers/TfrmFiltrosCatalogos.h"
#include "sales/factura/ClavesVentanaFactura.h"
#include "sales/factura/TfrmAltaFacElecV33.h"
#include "sales/notas/TfrmAltaNotaElecV33.h"
#include "sales/pagos/TfrmAltaFacPagosV33.h"
#include "shell/VentanasRegistro.h"
#include "tests/sales/VentanaVentasFixture.h"
#include "tests/shell/ShellFixture.h"
#include "ui_TfrmAltaFacElecV33.h"
#include "ui_TfrmAltaFacPagosV33.h"
#include "ui_TfrmAltaNotaElecV33.h"
#include "ui_TfrmFiltrosCatalogos.h"

#include <QSet>
#include <functional>

using namespace qv;
using qv::ui::Lista;

namespace {

class FiltrosCatalogos : public test::VentanaVentasTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        if (IsSkipped()) return;
        preparaVentana<TfrmAltaFacElecV33>();
        if (HasFatalFailure()) return;
        TfrmAltaFacElecV33::GenerarDocumento = nullptr;
    }
    void TearDown() override {
        delete frmFiltrosCatalogos;
        delete frmAltaFacElecV33;
        delete frmAltaNotaElecV33;
        delete frmAltaFacPagosV33;
        TfrmAltaNotaElecV33::CarpetaPrograma = TfrmAltaFacPagosV33::CarpetaPrograma = [] {
            return QCoreApplication::applicationDirPath() + QLatin1Char('/');
        };
        TfrmAltaNotaElecV33::Ahora = TfrmAltaFacPagosV33::Ahora = [] { return QDateTime::currentDateTime(); };
        TfrmAltaFacElecV33::CarpetaPrograma = [] { return QCoreApplication::applicationDirPath() + QLatin1Char('/'); };
        TfrmAltaFacElecV33::Ahora = [] { return QDateTime::currentDateTime(); };
        TfrmAltaFacElecV33::GenerarDocumento = &TfrmAltaFacElecV33::DocumentoCFDI;
        ShellTest::TearDown();
    }
    TfrmAltaFacElecV33 *abreFactura() {
        frmMenuPublico->ItemClick(QStringLiteral("mniFacElecCFDIVer40"));
        EXPECT_NE(frmAltaFacElecV33, nullptr) << dlg->texts().join(QLatin1Char('|')).toStdString();
        return frmAltaFacElecV33;
    }
    static QStringList textos(const qv::sales::ListaMarcable &m) {
        QStringList r;
        for (int i = 0; i < m.rowCount(); ++i) r << m.data(m.index(i), Qt::DisplayRole).toString();
        return r;
    }
    static int marcadas(const qv::sales::ListaMarcable &m) { return int(m.marcadas().size()); }
    static void marca(qv::sales::ListaMarcable &m, int fila) {
        // What a click on the item's box does.
        ASSERT_TRUE(m.setData(m.index(fila), Qt::Checked, Qt::CheckStateRole));
    }
    static QStringList items(QComboBox *c) {
        QStringList r;
        for (int i = 0; i < c->count(); ++i) r << c->itemText(i);
        return r;
    }
    // The company's entries of a catalogue as the filter lists them.
    QStringList listaEmpresa(const TfrmFiltrosCatalogos::Catalogo &c) {
        db::Query q(firm(), QStringLiteral("SELECT %1, %2 FROM %3 WHERE idempresa = 1 ORDER BY %4")
                                .arg(QLatin1String(c.clave), QLatin1String(c.descripcion),
                                     QLatin1String(c.vistaEmpresa), QLatin1String(c.orden)));
        QStringList r;
        for (q.open(); !q.eof(); q.next()) r << q.value(0).toString() + QStringLiteral(" - ") + q.value(1).toString();
        return r;
    }
    // One catalogue of a caller: the filter opened by `abre` on that
    // catalogue with the caller's key; one entry taken out of the company's
    // list there (or put into an empty one); on closing, the caller's lists
    // of the catalogue hold what their filler gives now, with the first
    // entry chosen where the rule says, else the choice dropped.
    struct Caso {
        std::function<void()> abre;
        const char *catalogo;
        QComboBox *mostrada;
        Lista *claves;
        bool primeraFila;
        std::function<void(Lista &, Lista &)> llena;  // the filler, into a shown and a key list
        // A window whose key lists are not its callers' to reach: the keys it
        // keeps beside the list shown (`claves` is null then).
        std::function<QStringList()> clavesVentana = {};
    };
    static std::function<void()> pulsa(QPushButton *b) {
        return [b] { b->click(); };
    }
    void recorre(const Caso &c, const QString &origen) {
        const QString nombre = QString::fromUtf8(c.catalogo);
        SCOPED_TRACE(nombre.toStdString());
        const TfrmFiltrosCatalogos::Catalogo *cat = TfrmFiltrosCatalogos::BuscaCatalogo(nombre);
        ASSERT_NE(cat, nullptr);
        // The caller's lists as they were, with its last entry chosen.
        {
            Lista mostrada(c.mostrada), propias;
            c.llena(mostrada, c.claves ? *c.claves : propias);
        }
        c.mostrada->setCurrentIndex(c.mostrada->count() - 1);
        dlg->clear();
        c.abre();
        TfrmFiltrosCatalogos *f = frmFiltrosCatalogos;
        ASSERT_NE(f, nullptr);
        auto *fu = f->ui.get();
        EXPECT_EQ(f->Origen, origen);
        EXPECT_EQ(f->CatalogoSAT, nombre);
        EXPECT_TRUE(f->isModal());
        // Preselected and loaded: the combo stays on it.
        EXPECT_EQ(fu->cbxCatalogo->currentText(), nombre);
        EXPECT_FALSE(fu->cbxCatalogo->isEnabled());
        EXPECT_FALSE(fu->btnSeleccionarCatalogo->isVisible());
        const QStringList empresa = listaEmpresa(*cat);
        EXPECT_EQ(textos(f->Empresa), empresa);
        ASSERT_GT(f->Completo.rowCount(), 0);
        EXPECT_EQ(marcadas(f->Completo), empresa.size());
        QString cambiada;
        if (!empresa.isEmpty()) {
            marca(f->Empresa, 0);
            cambiada = empresa.first();
            fu->btnEliminarSel->click();
            EXPECT_EQ(dlg->texts(), QStringList{QStringLiteral("Se eliminaron correctamente")});
            EXPECT_FALSE(listaEmpresa(*cat).contains(cambiada));
        } else {
            fu->btnFiltrar->click();
            marca(f->Completo, 0);
            cambiada = textos(f->Completo).first();
            fu->btnCargarBD->click();
            EXPECT_EQ(dlg->texts(), QStringList{QStringLiteral("Se aplicaron los cambios correctamente")});
            EXPECT_TRUE(listaEmpresa(*cat).contains(cambiada));
        }
        fu->btnSalir->click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(frmFiltrosCatalogos, nullptr);
        QComboBox referencia;
        Lista ref(&referencia), refClaves;
        c.llena(ref, refClaves);
        EXPECT_EQ(items(c.mostrada), items(&referencia));
        EXPECT_EQ(c.claves ? c.claves->items() : c.clavesVentana(), refClaves.items());
        if (c.primeraFila && c.mostrada->count() > 1) {
            EXPECT_EQ(c.mostrada->currentIndex(), 1);
        }
        if (!c.primeraFila && c.mostrada->count() > 2) {
            EXPECT_EQ(c.mostrada->currentIndex(), 0);
        }
    }
};

// Each filter button of the invoice opens the filter on its catalogue with
// the invoice's key and gets the invoice's lists of it refilled.
TEST_F(FiltrosCatalogos, FromTheInvoicePerCatalogueRefillsTheCallersLists) {
    TfrmAltaFacElecV33 *w = abreFactura();
    ASSERT_NE(w, nullptr);
    auto *u = w->ui.get();
    Lista d, i, x, y;  // scratch lists of the reference fills
    // The keys the invoice keeps beside a list it shows.
    const auto claves = [w](QComboBox *lista) {
        return [w, lista] { return ClavesVentanaFactura(*w).Claves(lista); };
    };
    const Caso casos[] = {
        {pulsa(u->btnUsoCFDI), "Uso CFDI", u->cbxUsoCFDI, nullptr, false,
         [&](Lista &m, Lista &k) { func->LlenaCatUsoCFDI(m, k, d, i); }, claves(u->cbxUsoCFDI)},
        {pulsa(u->btnFormaPago), "Forma Pago", u->cbxFormaPago, nullptr, false,
         [&](Lista &m, Lista &k) { func->LlenaCatFormaPago(m, k, d, i, x); }, claves(u->cbxFormaPago)},
        {pulsa(u->btnMetodoPago), "Metodo Pago", u->cbxMetodoPago, nullptr, false,
         [&](Lista &m, Lista &k) { func->LlenaCatMetodoPago(m, k, d, i, true, false); }, claves(u->cbxMetodoPago)},
        {pulsa(u->btnUnidadesMed), "Unidades de Medida", u->cbxUniMedS, nullptr, false,
         [&](Lista &m, Lista &k) { func->LlenaCatClaveUnidad(m, k, d, i); }, claves(u->cbxUniMedS)},
        {pulsa(u->btnCatTipoRelacion), "Tipo Relacion", u->cbxTipoRelacion, nullptr, false,
         [&](Lista &m, Lista &k) { func->LlenaCatTipoRelacion(m, k, d, i); }, claves(u->cbxTipoRelacion)},
        {pulsa(u->btnCatFraccion), "Fracción Arancelaria", u->cbxFracArancelaria, nullptr, true,
         [&](Lista &m, Lista &k) { func->LlenaCatFraccionArancelaria(m, k, d, i, x); }, claves(u->cbxFracArancelaria)},
        {pulsa(u->btnCatUnidadAd), "Unidad Aduana", u->cbxUnidadAduana, nullptr, true,
         [&](Lista &m, Lista &k) { func->LlenaCatUnidadAduana(m, k, d, i); }, claves(u->cbxUnidadAduana)},
        {pulsa(u->btnFiltroUnidadPeso), "CP Clave Unidad Peso", u->cbxUnidadPeso, nullptr, true,
         [&](Lista &m, Lista &k) { func->LlenaCatClaveUnidadPeso(m, k, d, i); }, claves(u->cbxUnidadPeso)},
        // No button passes the goods catalogue; opened over the invoice with its key by the
        // program's dialog opener, as any caller does, it gets those lists refilled.
        {[w] {
             qv::shell::VentanasRegistro::abreDialogo(
                 w, QStringLiteral("TfrmFiltrosCatalogos"),
                 {{QStringLiteral("Origen"), QStringLiteral("FacturaElec3")},
                  {QStringLiteral("CatalogoSAT"), QStringLiteral("CP Catálogo de Productos y Servicios")}},
                 QString());
         },
         "CP Catálogo de Productos y Servicios", u->cbxBienesTransp, nullptr, true,
         [&](Lista &m, Lista &k) { func->LlenaCatProdServCP(m, k, d, i, x); }, claves(u->cbxBienesTransp)},
        {pulsa(u->btnFiltroUnidadMerc), "CP Clave Unidad", u->cbxUnidadMerc, nullptr, true,
         [&](Lista &m, Lista &k) { func->LlenaCatClaveUnidadCP(m, k, d, i); }, claves(u->cbxUnidadMerc)},
        {pulsa(u->btnFiltroMatPelig), "CP Material Peligroso", u->cbxMatPeligroso, nullptr, true,
         [&](Lista &m, Lista &k) { func->LlenaCatMaterialPeligroso(m, k, d, i); }, claves(u->cbxMatPeligroso)},
        {pulsa(u->btnFiltroPermisoSCT), "CP Tipo Permiso", u->cbxTipoPermSCTAuto, nullptr, true,
         [&](Lista &m, Lista &k) { func->LlenaCatTipoPermiso(m, k, d, i, x); }, claves(u->cbxTipoPermSCTAuto)},
        {pulsa(u->btnFiltroConfigAuto), "CP ConfigAutotransporte", u->cbxConfigAuto, nullptr, true,
         [&](Lista &m, Lista &k) { func->LlenaCatConfigAutotransporte(m, k, d, i, x, y); }, claves(u->cbxConfigAuto)},
        {pulsa(u->btnFiltroRemolque), "CP SubtipoRem", u->cbxRemolque, nullptr, true,
         [&](Lista &m, Lista &k) { func->LlenaCatSubTipoRem(m, k, d, i, x); }, claves(u->cbxRemolque)},
    };
    for (const Caso &c : casos) recorre(c, QStringLiteral("FacturaElec3"));
}

// The note's and the receipt's filter buttons, likewise with their keys.
TEST_F(FiltrosCatalogos, FromTheNoteAndTheReceiptRefillsTheirLists) {
    const QString ruta = rutaPrograma();
    TfrmAltaNotaElecV33::CarpetaPrograma = TfrmAltaFacPagosV33::CarpetaPrograma = [ruta] { return ruta; };
    TfrmAltaNotaElecV33::Ahora =
        TfrmAltaFacPagosV33::Ahora = [] { return QDateTime(QDate(2026, 6, 15), QTime(10, 0)); };
    Lista d, i, x;
    shell::VentanasRegistro::abre(QStringLiteral("TfrmAltaNotaElecV33"), frmMenuPublico, QStringLiteral("  -  NOTA"),
                                  {{QStringLiteral("VersionCFDI"), QStringLiteral("4.0")}});
    TfrmAltaNotaElecV33 *n = frmAltaNotaElecV33;
    ASSERT_NE(n, nullptr);
    auto *nu = n->ui.get();
    const Caso notas[] = {
        {pulsa(nu->btnFormaPago), "Forma Pago", nu->cbxFormaPago, &n->cbxCveFormaPago, false,
         [&](Lista &m, Lista &k) { func->LlenaCatFormaPago(m, k, d, i, x); }},
        {pulsa(nu->btnUsoCFDI), "Uso CFDI", nu->cbxUsoCFDI, &n->cbxCveUsoCFDI, false,
         [&](Lista &m, Lista &k) { func->LlenaCatUsoCFDI(m, k, d, i); }},
        {pulsa(nu->btnCatTipoRelacion), "Tipo Relacion", nu->cbxTipoRelacion, &n->cbxCveTipoRelacion, false,
         [&](Lista &m, Lista &k) { func->LlenaCatTipoRelacion(m, k, d, i); }},
    };
    for (const Caso &c : notas) recorre(c, QStringLiteral("Nota CFD V33"));
    n->close();
    QCoreApplication::processEvents();

    frmMenuPublico->ItemClick(QStringLiteral("mniComplPagoV40"));
    TfrmAltaFacPagosV33 *r = frmAltaFacPagosV33;
    ASSERT_NE(r, nullptr) << dlg->texts().join(QLatin1Char('|')).toStdString();
    auto *ru = r->ui.get();
    const Caso recibos[] = {
        {pulsa(ru->btnCatMoneda), "Moneda", ru->cbxMoneda, &r->cbxCveMoneda, true,
         [&](Lista &m, Lista &k) { func->LlenaCatMoneda(m, k, d, i, x); }},
        // The receipt's list leaves out "99 Por definir".
        {pulsa(ru->btnCatFormaPago), "Forma Pago", ru->cbxFormaPago, &r->cbxCveFormaPago, false,
         [&](Lista &m, Lista &k) { func->LlenaCatFormaPago(m, k, d, i, x, true); }},
    };
    for (const Caso &c : recibos) recorre(c, QStringLiteral("FacturaPagos3"));
}

// From the menu: nothing chosen until the user chooses and presses
// "Seleccionar"; an entry found by a piece of its description (accents and
// capitals aside) is added, then removed from the company's list; the lists
// of other companies are left alone.
TEST_F(FiltrosCatalogos, AddAndRemoveRoundTripFromTheMenu) {
    sqlFirm(
        QStringLiteral("INSERT INTO \"cat moneda empresa\" (idempresa, cvemoneda, usuario) VALUES (2, 'EUR', 'X')"));
    frmMenuPublico->ItemClick(QStringLiteral("mniFiltrarCatalogos"));
    TfrmFiltrosCatalogos *f = frmFiltrosCatalogos;
    ASSERT_NE(f, nullptr);
    auto *fu = f->ui.get();
    EXPECT_TRUE(f->Origen.isEmpty());
    EXPECT_TRUE(f->CatalogoSAT.isEmpty());
    EXPECT_EQ(f->windowTitle(), QStringLiteral("ESCUELA KEMPER URGATE  -  FILTRAR CATÁLOGOS"));
    EXPECT_FALSE(frmMenuPublico->isVisible());
    EXPECT_EQ(fu->cbxCatalogo->currentIndex(), -1);
    EXPECT_EQ(fu->cbxCatalogo->count(), 17);
    EXPECT_TRUE(fu->cbxCatalogo->isEnabled());
    EXPECT_TRUE(fu->btnSeleccionarCatalogo->isVisible());
    // Without a catalogue nothing is written.
    dlg->clear();
    fu->btnCargarBD->click();
    fu->btnEliminarSel->click();
    EXPECT_EQ(dlg->texts(), (QStringList{QStringLiteral("Seleccione el catálogo que desea filtrar"),
                                         QStringLiteral("Seleccione el catálogo que desea modificar")}));

    fu->cbxCatalogo->setCurrentIndex(fu->cbxCatalogo->findText(QStringLiteral("Moneda")));
    EXPECT_EQ(f->Empresa.rowCount(), 0);
    fu->btnSeleccionarCatalogo->click();
    const QStringList antes = textos(f->Empresa);
    ASSERT_EQ(antes.size(), 2);
    EXPECT_EQ(marcadas(f->Completo), 2);
    const auto cuenta = [this](const char *clave) {
        return uno(QStringLiteral("SELECT COUNT(*) FROM \"cat moneda empresa\" WHERE idempresa = 1 AND cvemoneda = :v"),
                   QString::fromLatin1(clave));
    };

    // Search: a piece of the description, accents and capitals aside; a
    // quote is only text.
    fu->btnFiltrar->click();
    EXPECT_TRUE(fu->PageControl->isTabVisible(fu->PageControl->indexOf(fu->tbsCatalogoFiltro)));
    fu->edtBuscar->setText(QStringLiteral("d'x"));
    fu->btnBuscar->click();
    EXPECT_EQ(f->Completo.rowCount(), 0);
    fu->edtBuscar->setText(QStringLiteral("  EÚRO "));
    QTest::keyClick(fu->edtBuscar, Qt::Key_Return);
    const int eur = f->Completo.fila(QStringLiteral("EUR"));
    ASSERT_GE(eur, 0) << textos(f->Completo).join(QLatin1Char('|')).toStdString();
    for (const QString &t : textos(f->Completo)) EXPECT_TRUE(t.contains(QStringLiteral("euro"), Qt::CaseInsensitive));
    EXPECT_EQ(textos(f->Empresa), antes);  // the company's list is not read again
    marca(f->Completo, eur);
    dlg->clear();
    fu->btnCargarBD->click();
    EXPECT_EQ(dlg->texts(), QStringList{QStringLiteral("Se aplicaron los cambios correctamente")});
    EXPECT_EQ(cuenta("EUR"), 1);
    const int enEmpresa = f->Empresa.fila(QStringLiteral("EUR"));
    ASSERT_GE(enEmpresa, 0);
    EXPECT_EQ(f->Empresa.rowCount(), 3);
    EXPECT_TRUE(f->Completo.entradas()[size_t(f->Completo.fila(QStringLiteral("EUR")))].marcada);

    // Removed again: only the ticked entry, only this company's.
    fu->btnVerCatalogo->click();
    EXPECT_EQ(fu->PageControl->currentWidget(), fu->tbsCatalogo);
    marca(f->Empresa, f->Empresa.fila(QStringLiteral("EUR")));
    dlg->clear();
    fu->btnEliminarSel->click();
    EXPECT_EQ(dlg->texts(), QStringList{QStringLiteral("Se eliminaron correctamente")});
    EXPECT_EQ(cuenta("EUR"), 0);
    EXPECT_EQ(cuenta("MXN"), 1);
    EXPECT_EQ(textos(f->Empresa), antes);
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM \"cat moneda empresa\" WHERE idempresa = 2")), 1);

    fu->btnSalir->click();
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(frmFiltrosCatalogos, nullptr);
    EXPECT_TRUE(frmMenuPublico->isVisible());
}

// Opened from the menu while an invoice is open, the filter changes the
// company's list but writes nothing into the invoice.
TEST_F(FiltrosCatalogos, FromTheMenuWritesNothingBack) {
    TfrmAltaFacElecV33 *w = abreFactura();
    ASSERT_NE(w, nullptr);
    QComboBox *forma = w->ui->cbxFormaPago;
    const QStringList antes = items(forma);
    forma->setCurrentIndex(forma->count() - 1);
    frmMenuPublico->ItemClick(QStringLiteral("mniFiltrarCatalogos"));
    TfrmFiltrosCatalogos *f = frmFiltrosCatalogos;
    ASSERT_NE(f, nullptr);
    auto *fu = f->ui.get();
    fu->cbxCatalogo->setCurrentIndex(fu->cbxCatalogo->findText(QStringLiteral("Forma Pago")));
    fu->btnSeleccionarCatalogo->click();
    ASSERT_GT(f->Empresa.rowCount(), 0);
    marca(f->Empresa, 0);
    dlg->clear();
    fu->btnEliminarSel->click();
    EXPECT_EQ(dlg->texts(), QStringList{QStringLiteral("Se eliminaron correctamente")});
    fu->btnSalir->click();
    QCoreApplication::processEvents();
    EXPECT_EQ(items(forma), antes);
    EXPECT_EQ(forma->currentIndex(), forma->count() - 1);
}

}  // namespace
