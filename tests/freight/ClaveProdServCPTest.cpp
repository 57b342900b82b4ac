// The carta porte goods-key search over the waybill and the invoice: the
// company's keys, a word or a key searched in the goods catalogue, keys
// added and removed, and the caller's goods lists refilled as it closes; the
// figure search handing its operator to the invoice too.
#include "freight/TfrmBusquedaClaveProdServCP.h"
#include "freight/TfrmBusquedaFigura.h"
#include "platform/db/StoredProc.h"
#include "sales/factura/TfrmAltaFacElecV33.h"
#include "tests/freight/VentanaGuiaFixture.h"
#include "ui_TfrmAltaFacElecV33.h"
#include "ui_TfrmBusquedaClaveProdServ.h"
#include "ui_TfrmBusquedaFigura.h"

#include <QTreeWidgetItemIterator>

namespace {

class ClavesCP : public qv::test::VentanaGuiaFixture {
protected:
    QStringList textos(QTreeWidget *t) {
        QStringList r;
        for (QTreeWidgetItemIterator it(t); *it; ++it) r << (*it)->text(0);
        return r;
    }
    QTreeWidgetItem *nodo(QTreeWidget *t, const QString &inicio) {
        for (QTreeWidgetItemIterator it(t); *it; ++it)
            if ((*it)->text(0).startsWith(inicio)) return *it;
        return nullptr;
    }
    qint64 clavesEmpresa() {
        return uno(
            QStringLiteral("SELECT COUNT(*) FROM \"catcp catalogo productos servicios empresa\" "
                           "WHERE idempresa = 1"));
    }
};

// The rows of the search procedure: a word and a key each give the key under
// its division, group and class; a key with letters finds nothing.
TEST_F(ClavesCP, SearchProcedureFindsByWordOrKey) {
    const struct {
        const char *palabra, *clave;
        QStringList claves;
    } casos[] = {{"TARIMAS", "", {"24", "2411", "24112700"}},
                 {"", "1214", {"12", "1214", "12142100", "12142104"}},
                 {"ácido", "", {"12", "1214", "12142100", "12142104", "1235", "12352100", "12352104"}},
                 {"", "12a", {}},
                 {"inexistente", "", {}}};
    for (const auto &k : casos) {
        SCOPED_TRACE(std::string(k.palabra) + "|" + k.clave);
        qv::db::StoredProc sp(business(), QStringLiteral("stpBuscarClaveProdServCP;1"));
        sp.setParam(QStringLiteral("pPalabra"), QString::fromUtf8(k.palabra));
        sp.setParam(QStringLiteral("pClaveProdServ"), QString::fromLatin1(k.clave));
        sp.execute();
        QStringList claves;
        for (; !sp.eof(); sp.next()) claves << sp.field(QStringLiteral("clave")).asString();
        EXPECT_EQ(claves, k.claves);
    }
}

// From the waybill: the company's keys are listed, a word search offers a
// goods key, ticking and "Agregar" adds it, and closing refills the waybill's
// goods lists with it; a key ticked in the company's list is removed.
TEST_F(ClavesCP, KeysAddedAndRemovedRefillTheWaybillGoodsLists) {
    datosCartaPorte();
    abre(false, "4.0", true);
    QTest::mouseClick(w->ui->btnFCveProdServCP, Qt::LeftButton);
    ASSERT_TRUE(frmBusquedaClaveProdServCP);
    QPointer<TfrmBusquedaClaveProdServCP> d = frmBusquedaClaveProdServCP;
    auto *b = d->ui.get();
    EXPECT_EQ(d->Origen, QStringLiteral("Alta Guia V33"));
    EXPECT_EQ(d->windowTitle(),
              QStringLiteral("EMPRESA DEMO  -  ALTA DEL CATÁLOGO DE PRODUCTOS Y SERVICIOS DE LA CARTA PORTE"));
    // The demo carrier's goods: general goods besides livestock and an acid.
    const QStringList demo{QStringLiteral("10101500 - Animales vivos de granja"),
                           QStringLiteral("12352104 - Acidos inorganicos"),
                           QStringLiteral("14111500 - Papel de imprenta y papel de escribir"),
                           QStringLiteral("30111601 - Cemento"),
                           QStringLiteral("43211500 - Computadoras"),
                           QStringLiteral("50202306 - Refrescos"),
                           QStringLiteral("53102700 - Uniformes")};
    EXPECT_EQ(textos(b->trvCatalogo), demo);
    escribe(b->edtClaveProdServ, QStringLiteral("tarimas"));
    QTest::mouseClick(b->btnBuscaClave, Qt::LeftButton);
    EXPECT_EQ(b->PageControl->currentWidget(), b->tbsCatalogoFiltro);
    QTreeWidgetItem *tarimas = nodo(b->trvCatalogoFiltro, QStringLiteral("24112700 - Tarimas"));
    ASSERT_TRUE(tarimas) << textos(b->trvCatalogoFiltro).join(QLatin1Char('|')).toStdString();
    ASSERT_TRUE(tarimas->flags() & Qt::ItemIsUserCheckable);
    EXPECT_FALSE(b->trvCatalogoFiltro->topLevelItem(0)->flags() & Qt::ItemIsUserCheckable);
    tarimas->setCheckState(0, Qt::Checked);
    QTest::mouseClick(b->btnAgregar, Qt::LeftButton);
    EXPECT_EQ(dlg->lastText(), QStringLiteral("Se aplicaron los cambios correctamente"));
    EXPECT_EQ(clavesEmpresa(), demo.size() + 1);
    EXPECT_EQ(b->trvCatalogo->topLevelItemCount(), demo.size() + 1);

    // Removing the key added: a key of the company's list, ticked.
    d->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_GE(w->ListasCP.cbxCveBienesTransp.indexOf(QStringLiteral("24112700")), 0);
    QTest::mouseClick(w->ui->btnFCveProdServCP, Qt::LeftButton);
    ASSERT_TRUE(frmBusquedaClaveProdServCP);
    d = frmBusquedaClaveProdServCP;
    b = d->ui.get();
    nodo(b->trvCatalogo, QStringLiteral("24112700"))->setCheckState(0, Qt::Checked);
    QTest::mouseClick(b->btnEliminarSel, Qt::LeftButton);
    EXPECT_EQ(dlg->lastText(), QStringLiteral("Se eliminaron las claves correctamente"));
    EXPECT_EQ(clavesEmpresa(), demo.size());

    d->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(d);
    EXPECT_LT(w->ListasCP.cbxCveBienesTransp.indexOf(QStringLiteral("24112700")), 0);
    EXPECT_GE(w->ListasCP.cbxCveBienesTransp.indexOf(QStringLiteral("10101500")), 0);
}

// The invoice opens both dialogs by name: the goods-key search refills its
// goods lists and the figure search hands it the operator.
TEST_F(ClavesCP, TheInvoiceIsServedByTheSameDialogs) {
    datosCartaPorte();
    auto *factura = new TfrmAltaFacElecV33(menu.get());
    QPointer<TfrmAltaFacElecV33> f = factura;
    qv::shell::VentanasRegistro::abreDialogo(factura, QStringLiteral("TfrmBusquedaClaveProdServCP"),
                                             {{QStringLiteral("Origen"), QStringLiteral("FacturaElec3")}});
    ASSERT_TRUE(frmBusquedaClaveProdServCP) << dlg->texts().join(QLatin1Char('|')).toStdString();
    frmBusquedaClaveProdServCP->close();
    EXPECT_GE(factura->cbxCveBienesTransp.indexOf(QStringLiteral("12352104")), 0);

    qv::shell::VentanasRegistro::abreDialogo(factura, QStringLiteral("TfrmBusquedaFigura"),
                                             {{QStringLiteral("Origen"), QStringLiteral("FacturaElec3")},
                                              {QStringLiteral("TipoFigura"), QStringLiteral("Operador")}});
    ASSERT_TRUE(frmBusquedaFigura);
    auto *b = frmBusquedaFigura->ui.get();
    const int i = b->cbxNomFigura->findText(QStringLiteral("Martínez López Juan"));
    ASSERT_GE(i, 0);
    b->cbxNomFigura->setCurrentIndex(i);
    emit b->cbxNomFigura->activated(i);
    QTest::mouseClick(b->btnAplicar, Qt::LeftButton);
    EXPECT_EQ(factura->NumOperador, 1);
    EXPECT_EQ(factura->ui->edtOperador->text(), QStringLiteral("MALJ800101QW3  Martínez López Juan"));
    delete f.data();
}

}  // namespace
