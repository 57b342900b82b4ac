// The SAT product/service key search over the whole SAT catalogue on the demo
// firm: the search procedure's levels, the type/division/group/class cascade
// and class listing, adding and removing the company's keys, and the key
// lists of the invoice refilled when the search closes.
#include "platform/db/StoredProc.h"
#include "sales/factura/ClavesVentanaFactura.h"
#include "sales/factura/TfrmAltaFacElecV33.h"
#include "pickers/TfrmBusquedaClaveProdServ.h"
#include "tests/shell/ShellFixture.h"
#include "tests/support/ClavesProdServCompletas.h"
#include "ui_TfrmAltaFacElecV33.h"
#include "ui_TfrmBusquedaClaveProdServ.h"
#include "tests/support/ClaveCatalogo.h"

#include <QTreeWidgetItemIterator>

using namespace qv;

namespace {

class BusquedaClaveProdServ : public test::ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        if (IsSkipped()) return;
        ASSERT_GE(test::cargaClavesProdServCompletas(firm()), 52514);
        login(database::DemoData::Usuario);
        ASSERT_NE(frmMenuPublico, nullptr);
        ASSERT_TRUE(onFirm());
        dlg->clear();
    }
    void TearDown() override {
        delete frmBusquedaClaveProdServ;
        delete frmAltaFacElecV33;
        ShellTest::TearDown();
    }

    // The procedure's rows as "nivel clave nombre".
    QStringList busca(const QString &palabra, const QString &clave) {
        db::StoredProc sp(firm(), QStringLiteral("stpBuscarClaveProdServ;1"));
        sp.setParam(QStringLiteral("pPalabra"), palabra);
        sp.setParam(QStringLiteral("pClaveProdServ"), clave);
        sp.execute();
        QStringList filas;
        for (; !sp.eof(); sp.next())
            filas << QStringLiteral("%1 %2 %3")
                         .arg(sp.field(QStringLiteral("nivel")).asInteger())
                         .arg(sp.field(QStringLiteral("clave")).asString(),
                              sp.field(QStringLiteral("nombre")).asString());
        return filas;
    }

    TfrmBusquedaClaveProdServ *abre(QWidget *duenio = nullptr) {
        auto *d = new TfrmBusquedaClaveProdServ(duenio);
        frmBusquedaClaveProdServ = d;
        d->show();
        return d;
    }

    // A tree as "depth text" lines, in tree order, with "[ ]" / "[x]" for
    // the items that can be ticked.
    static QStringList arbol(QTreeWidget *t) {
        QStringList l;
        for (QTreeWidgetItemIterator it(t); *it; ++it) {
            int depth = 0;
            for (auto *p = (*it)->parent(); p; p = p->parent()) ++depth;
            const bool marcable = (*it)->flags() & Qt::ItemIsUserCheckable;
            l << QStringLiteral("%1%2 %3").arg(depth).arg(
                marcable ? ((*it)->checkState(0) == Qt::Checked ? QStringLiteral(" [x]") : QStringLiteral(" [ ]"))
                         : QString(),
                (*it)->text(0));
        }
        return l;
    }
    static QTreeWidgetItem *item(QTreeWidget *t, const QString &clave) {
        for (QTreeWidgetItemIterator it(t); *it; ++it)
            if (TfrmBusquedaClaveProdServ::ClaveDeNodo(*it) == clave) return *it;
        return nullptr;
    }
    QStringList clavesEmpresa() {
        QStringList l;
        db::Query q(firm(),
                    QStringLiteral("SELECT claveprodserv FROM \"cat claveprodserv empresa\" WHERE idempresa = 1 "
                                   "ORDER BY claveprodserv"));
        for (q.open(); !q.eof(); q.next()) l << q.field(QStringLiteral("claveprodserv")).asString().trimmed();
        return l;
    }
};

// Each key found comes under its division, group and class, each level once
// in key order; words ignore accents and capitals and read the similar words
// too; a text that is not a key finds nothing.
TEST_F(BusquedaClaveProdServ, ProcedureGivesEachKeyUnderItsDivisionGroupAndClass) {
    const struct {
        const char *palabra, *clave;
        std::vector<const char *> esperadas;  // "nivel clave" in order (names checked below)
    } casos[] = {
        {"", "43211507", {"1 43", "2 4321", "3 43211500", "4 43211507"}},
        {"",
         "1010150",
         {"1 10", "2 1010", "3 10101500", "4 10101501", "4 10101502", "4 10101504", "4 10101505", "4 10101506",
          "4 10101507", "4 10101508", "4 10101509"}},
        {"GATOS vivos", "", {"1 10", "2 1010", "3 10101500", "4 10101501"}},
        // Accents aside, in the description or the similar words, across divisions.
        {"camion plataforma",
         "",
         {"1 24", "2 2410", "3 24101500", "4 24101505", "4 24101514", "1 25", "2 2510", "3 25101900", "4 25101911"}},
        {"potrillos", "", {"1 10", "2 1010", "3 10101500", "4 10101506"}},
        {"computadores", "", {}},  // checked for levels below: many keys
        {"", "tornillo 3", {}},
        {"", "", {}},
        {"zzzyyx", "", {}},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(std::string(c.palabra) + "|" + c.clave);
        const QStringList filas = busca(QString::fromUtf8(c.palabra), QString::fromUtf8(c.clave));
        if (QByteArray(c.palabra) == "computadores") {
            ASSERT_GT(filas.size(), 4);
            continue;
        }
        QStringList niveles;
        for (const QString &f : filas) niveles << f.section(QLatin1Char(' '), 0, 1);
        QStringList esperadas;
        for (const char *e : c.esperadas) esperadas << QString::fromLatin1(e);
        EXPECT_EQ(niveles, esperadas);
    }
    // Names: the key's own description, the class's name, the group's and
    // division's names from the catalogue tables.
    const QStringList filas = busca(QString(), QStringLiteral("10101501"));
    ASSERT_EQ(filas.size(), 4);
    EXPECT_EQ(filas[2], QStringLiteral("3 10101500 Animales vivos de granja"));
    EXPECT_EQ(filas[3], QStringLiteral("4 10101501 Gatos vivos"));
    EXPECT_FALSE(filas[0].section(QLatin1Char(' '), 2).isEmpty());
    EXPECT_FALSE(filas[1].section(QLatin1Char(' '), 2).isEmpty());

    // A word found in many keys of many classes: every key under the class
    // of its own six digits, the class under its group, the group under its
    // division, no level repeated.
    QString division, grupo, clase;
    QSet<QString> vistas;
    for (const QString &f : busca(QStringLiteral("computadores"), QString())) {
        const int nivel = f.section(QLatin1Char(' '), 0, 0).toInt();
        const QString k = f.section(QLatin1Char(' '), 1, 1);
        ASSERT_FALSE(vistas.contains(QString::number(nivel) + k)) << f.toStdString();
        vistas << QString::number(nivel) + k;
        if (nivel == 1) division = k;
        if (nivel == 2) {
            EXPECT_EQ(k.left(2), division);
            grupo = k;
        }
        if (nivel == 3) {
            EXPECT_EQ(k.left(4), grupo);
            EXPECT_TRUE(k.endsWith(QLatin1String("00")));
            clase = k;
        }
        if (nivel == 4) {
            EXPECT_EQ(k.left(6), clase.left(6));
            EXPECT_NE(k, clase);
        }
    }
}

// Type, division, group and class narrow one another; "Ejecutar" lists the
// class with its own key as the root and every other key under it, all of
// them ready to be ticked, on the tab "Filtrar " brought to the front.
TEST_F(BusquedaClaveProdServ, CascadeListsTheKeysOfTheChosenClass) {
    auto *d = abre();
    auto *u = d->ui.get();
    EXPECT_EQ(u->cbxTipo->count(), 2);
    EXPECT_EQ(u->cbxTipo->currentIndex(), -1);
    EXPECT_FALSE(u->PageControl->isTabVisible(u->PageControl->indexOf(u->tbsCatalogoFiltro)));
    EXPECT_TRUE(d->windowTitle().endsWith(QStringLiteral("  -  BUSCAR LA CLAVE DE PRODUCTO O SERVICIO")));
    // The company's keys, each one tickable.
    EXPECT_EQ(arbol(u->trvCatalogo).size(), clavesEmpresa().size());

    u->cbxTipo->setCurrentIndex(u->cbxTipo->findText(QStringLiteral("Servicios")));
    ASSERT_GT(u->cbxDivision->count(), 0);
    for (int i = 0; i < d->cbxCveDivision.count(); ++i) EXPECT_GE(d->cbxCveDivision.item(i).toInt(), 70);
    u->cbxTipo->setCurrentIndex(u->cbxTipo->findText(QStringLiteral("Productos")));
    const int i43 = d->cbxCveDivision.indexOf(QStringLiteral("43"));
    ASSERT_GE(i43, 0);
    for (int i = 0; i < d->cbxCveDivision.count(); ++i) EXPECT_LT(d->cbxCveDivision.item(i).toInt(), 70);
    u->cbxDivision->setCurrentIndex(i43);
    ASSERT_GT(d->cbxCveGrupo.count(), 1);
    for (int i = 0; i < d->cbxCveGrupo.count(); ++i)
        EXPECT_TRUE(d->cbxCveGrupo.item(i).startsWith(QLatin1String("43")));
    EXPECT_EQ(u->cbxClase->count(), 0);
    u->cbxGrupo->setCurrentIndex(d->cbxCveGrupo.indexOf(QStringLiteral("4321")));
    ASSERT_GT(d->cbxCveClase.count(), 1);
    for (int i = 0; i < d->cbxCveClase.count(); ++i)
        EXPECT_TRUE(d->cbxCveClase.item(i).startsWith(QLatin1String("4321")));
    u->cbxClase->setCurrentIndex(d->cbxCveClase.indexOf(QStringLiteral("432115")));
    QTest::keyClick(u->cbxClase, Qt::Key_Return);  // Enter runs "Ejecutar"

    EXPECT_EQ(u->PageControl->currentWidget(), u->tbsCatalogoFiltro);
    const QStringList l = arbol(u->trvCatalogoFiltro);
    ASSERT_EQ(l.size(), 19);  // the keys of class 432115 in the SAT catalogue
    EXPECT_EQ(l[0], QStringLiteral("0 [ ] 43211500 - Computadores"));
    for (int i = 1; i < l.size(); ++i) {
        EXPECT_TRUE(l[i].startsWith(QLatin1String("1 [ ] 432115"))) << l[i].toStdString();
    }
    // A change higher up empties what lies below it.
    u->cbxDivision->setCurrentIndex(d->cbxCveDivision.indexOf(QStringLiteral("44")));
    EXPECT_EQ(u->cbxClase->count(), 0);
    EXPECT_TRUE(d->cbxCveGrupo.item(0).startsWith(QLatin1String("44")));
}

// A text with a digit is a key, other text a word; divisions and groups
// cannot be ticked, classes and keys can, and a ticked class or key goes into
// the company's list; ticked company keys come out of it.
TEST_F(BusquedaClaveProdServ, WordOrKeySearchAddsAndRemovesTheCompanyKeys) {
    auto *d = abre();
    auto *u = d->ui.get();
    u->edtClaveProdServ->setText(QStringLiteral("gatos vivos"));
    QTest::keyClick(u->edtClaveProdServ, Qt::Key_Return);
    EXPECT_TRUE(u->PageControl->isTabVisible(u->PageControl->indexOf(u->tbsCatalogoFiltro)));
    QStringList l = arbol(u->trvCatalogoFiltro);
    ASSERT_EQ(l.size(), 4);
    EXPECT_TRUE(l[0].startsWith(QLatin1String("0 "))) << l[0].toStdString();
    EXPECT_FALSE(l[0].contains(QLatin1String("[ ]")));
    EXPECT_TRUE(l[1].startsWith(QLatin1String("1 "))) << l[1].toStdString();
    EXPECT_FALSE(l[1].contains(QLatin1String("[ ]")));
    EXPECT_EQ(l[2], QStringLiteral("2 [ ] 10101500 - Animales vivos de granja"));
    EXPECT_EQ(l[3], QStringLiteral("3 [ ] 10101501 - Gatos vivos"));

    // "Perro 1010" has a digit: a key, which it is not, so nothing is found.
    u->edtClaveProdServ->setText(QStringLiteral("Perro 1010"));
    u->btnBuscaClave->click();
    EXPECT_TRUE(arbol(u->trvCatalogoFiltro).isEmpty());

    u->edtClaveProdServ->setText(QStringLiteral("1010150"));
    u->btnBuscaClave->click();
    l = arbol(u->trvCatalogoFiltro);
    ASSERT_EQ(l.size(), 11);
    item(u->trvCatalogoFiltro, QStringLiteral("10101500"))->setCheckState(0, Qt::Checked);
    item(u->trvCatalogoFiltro, QStringLiteral("10101502"))->setCheckState(0, Qt::Checked);
    const QStringList antes = clavesEmpresa();
    u->btnAgregar->click();
    EXPECT_EQ(dlg->lastText(), QStringLiteral("Se aplicaron los cambios correctamente"));
    QStringList despues = clavesEmpresa();
    EXPECT_EQ(despues.size(), antes.size() + 2);
    EXPECT_TRUE(despues.contains(QStringLiteral("10101500")));
    EXPECT_TRUE(despues.contains(QStringLiteral("10101502")));
    // The company's tree was read again.
    EXPECT_NE(item(u->trvCatalogo, QStringLiteral("10101502")), nullptr);

    item(u->trvCatalogo, QStringLiteral("10101500"))->setCheckState(0, Qt::Checked);
    u->btnEliminarSel->click();
    EXPECT_EQ(dlg->lastText(), QStringLiteral("Se eliminaron las claves correctamente"));
    despues = clavesEmpresa();
    EXPECT_FALSE(despues.contains(QStringLiteral("10101500")));
    EXPECT_TRUE(despues.contains(QStringLiteral("10101502")));
    EXPECT_EQ(item(u->trvCatalogo, QStringLiteral("10101500")), nullptr);

    u->btnLimpiar->click();
    EXPECT_TRUE(arbol(u->trvCatalogoFiltro).isEmpty());
    EXPECT_TRUE(u->edtClaveProdServ->text().isEmpty());
    EXPECT_EQ(u->cbxTipo->count(), 2);
}

// The invoice's "Clave Prod Serv." opens the search with its caller key and
// no key chosen; when the search closes the invoice's key lists are refilled
// from the company's keys, with the key the search names selected.
TEST_F(BusquedaClaveProdServ, InvoiceButtonOpensTheSearchAndGetsItsListsRefilled) {
    frmMenuPublico->ItemClick(QStringLiteral("mniFacElecCFDIVer40"));
    TfrmAltaFacElecV33 *w = frmAltaFacElecV33;
    ASSERT_NE(w, nullptr);
    auto *u = w->ui.get();
    const int antes = u->cbxClaveProdServ->count();
    u->btnCveProdServ->click();
    TfrmBusquedaClaveProdServ *d = frmBusquedaClaveProdServ;
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->Origen, QStringLiteral("FacturaElec3"));
    EXPECT_TRUE(d->ClaveProdServElegida.isEmpty());
    EXPECT_EQ(d->parentWidget(), w);

    d->ui->edtClaveProdServ->setText(QStringLiteral("10101501"));
    d->ui->btnBuscaClave->click();
    item(d->ui->trvCatalogoFiltro, QStringLiteral("10101501"))->setCheckState(0, Qt::Checked);
    d->ui->btnAgregar->click();
    d->ClaveProdServElegida = QStringLiteral("10101501");
    d->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(frmBusquedaClaveProdServ, nullptr);

    EXPECT_EQ(u->cbxClaveProdServ->count(), antes + 1);
    const int i = qv::test::indiceClave(u->cbxClaveProdServ, QStringLiteral("10101501"));
    ASSERT_GT(i, 0);
    EXPECT_EQ(u->cbxClaveProdServ->currentIndex(), i);
    EXPECT_EQ(ClavesVentanaFactura(*w).IndiceClave(u->cbxClaveProdServ), i);
    EXPECT_EQ(u->cbxClaveProdServ->currentText(), QStringLiteral("10101501 - Gatos vivos"));

    // Closed with no key named: the lists are refilled all the same and the
    // filler's own choice (its empty first entry) replaces the user's.
    u->cbxClaveProdServ->setCurrentIndex(i);
    u->btnCveProdServ->click();
    d = frmBusquedaClaveProdServ;
    ASSERT_NE(d, nullptr);
    item(d->ui->trvCatalogo, QStringLiteral("10101501"))->setCheckState(0, Qt::Checked);
    d->ui->btnEliminarSel->click();
    d->ui->btnSalir->click();
    EXPECT_EQ(u->cbxClaveProdServ->count(), antes);
    EXPECT_EQ(qv::test::indiceClave(u->cbxClaveProdServ, QStringLiteral("10101501")), -1);
    EXPECT_EQ(u->cbxClaveProdServ->currentIndex(), 0);
}

}  // namespace
