// The supplier search dialog on the demo firm: it lists the current company's
// active suppliers of one type and currency, loads one by name or by RFC and
// hands it to the calling window when it closes.
#include "parties/ReceptorProveedor.h"
#include "parties/TfrmBusquedaProveedores.h"
#include "platform/ui/ModeloLista.h"
#include "tests/data/TfuncFixture.h"
#include "tests/support/ScriptedDialogs.h"
#include "ui_TfrmBusquedaProveedores.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCompleter>
#include <QPointer>
#include <QStringListModel>
#include <QTest>

namespace {

// Parent and receiver in one, as the real callers are for the dialog. The list of deliveries lets
// a test check that picking an entry in the dropped down list sends nothing yet.
class CompraLlamadora : public QWidget, public ReceptorProveedor {
public:
    void RecibeProveedor(const ProveedorDevuelto &p) override { recibidos.append(p); }
    QList<ProveedorDevuelto> recibidos;
};

// What is typed in a list's edit ("\x01" Down, "\x02" Up in the list that
// drops down), and the entry the edit must hold after Enter accepts it
// (empty: none).
struct Tecleo {
    const char16_t *teclas;
    // With nullptr no fixed text is expected, and the test only demands that both lists end up
    // with the same one.
    const char16_t *entrada;
};
// The rows for "zapat" and "ximo" match no entry, as those suppliers are out of use or of the
// other type, so the text stays as typed. Take care when adding rows: a hex escape swallows the
// hex digits after it, so "\x01a" is a single character and not Down followed by an a.
const Tecleo TecleosNombre[] = {
    {u"norte\x01", u"ABARROTES DEL NORTE"},
    {u"NORTE\x01", u"ABARROTES DEL NORTE"},
    {u"abarr\x01", u"ABARROTES DEL NORTE"},
    {u"ilumin\x01", u"INDISTRIA ILUMINADORA DE ALMACENES"},
    {u"a\x01\x01", nullptr},
    {u"a\x01\x01\x02", nullptr},
    {u"zapat", u"zapat"},
    {u"zapat\x01", nullptr},
    {u"ximo", u"ximo"},
};

// The arrows go to the list dropped down while it shows, as the keyboard's do.
void tecleaEn(QComboBox *c, const QString &teclas) {
    for (const QChar ch : teclas) {
        if (ch == u'\x01' || ch == u'\x02') {
            QWidget *popup = c->completer()->popup();
            // Visibility is asked again for every arrow, since the letters typed before it decide
            // it. In "norte\x01" the letters open the list and Down goes there; with no match
            // there is no list and the edit gets the key.
            QTest::keyClick(popup->isVisible() ? popup : static_cast<QWidget *>(c->lineEdit()),
                            ch == u'\x01' ? Qt::Key_Down : Qt::Key_Up);
            continue;
        }
        QTest::keyClicks(c->lineEdit(), QString(ch));
    }
}

class BusquedaProveedores : public qv::test::TfuncDb {
protected:
    void SetUp() override {
        TfuncDb::SetUp();
        // Needed because a skip in the base SetUp does not stop this one, which goes on to write
        // to the database.
        if (IsSkipped()) return;
        dbm().RazonSocial = QStringLiteral("Empresa Demo");
        dlg = std::make_unique<qv::ui::ScriptedDialogs>();
        pesos = f().IDMonedaPorTipo(QStringLiteral("Pesos"));
        // One supplier that must be listed and two that must not: 92 differs by its state and 93
        // by its company, so each filter is tested by a row of its own.
        alta(1, 91, QStringLiteral("ABARROTES DEL NORTE"), QStringLiteral(" ANO010101AB1"), QStringLiteral("Activo"));
        alta(1, 92, QStringLiteral("ZAPATERIA CENTRAL"), QStringLiteral(" ZCE010101AB1"), QStringLiteral("Baja"));
        // Another company's supplier of the same type and currency.
        alta(2, 93, QStringLiteral("ABARROTES DE OTRA EMPRESA"), QStringLiteral(" AOE010101AB1"),
             QStringLiteral("Activo"));
    }
    void TearDown() override {
        // The dialog has to go before the scripted dialogs it may call. w is null if it was
        // deleted earlier.
        if (w) delete w.data();
        dlg.reset();
        TfuncDb::TearDown();
    }
    // Inserts with plain SQL, so suppliers of another company or out of use can be made without
    // any window. Type, address and days of credit are fixed, and the tests compare against those
    // values.
    void alta(int empresa, int numero, const QString &nombre, const QString &rfc, const QString &estado) {
        qv::db::Query q(business(),
                        QStringLiteral("INSERT INTO proveedores (idempresa, numproveedor, idmoneda, nomproveedor, rfc, "
                                       "domicilio, tipopersona, tipoproveedor, diascondpago, estadoregistro) VALUES "
                                       "(:e, :n, :m, :nom, :r, 'AV. JUAREZ', 'Moral', 'Bienes', 300000, :s)"));
        q.bind(QStringLiteral("e"), empresa)
            .bind(QStringLiteral("n"), numero)
            .bind(QStringLiteral("m"), pesos)
            .bind(QStringLiteral("nom"), nombre)
            .bind(QStringLiteral("r"), rfc)
            .bind(QStringLiteral("s"), estado);
        q.exec();
    }
    TfrmBusquedaProveedores *abre(QWidget *duenio, const QString &tipo) {
        w = new TfrmBusquedaProveedores(duenio);
        w->Origen = QStringLiteral("EdoCtaProv");
        // An empty type is allowed and leaves the choice to the user. Like the currency, it must
        // be set before show(), after which the tests find the lists filled.
        w->TipoProveedor = tipo;
        w->IDMoneda = pesos;
        w->show();
        return w;
    }
    // A copy of the texts at this moment; it does not follow later changes of the list.
    QStringList entradas(QComboBox *c) {
        QStringList l;
        for (int i = 0; i < c->count(); ++i) l << c->itemText(i);
        return l;
    }
    void teclea(QComboBox *c, const QString &t) {
        c->setFocus();
        c->lineEdit()->clear();
        QTest::keyClicks(c->lineEdit(), t);
        QTest::keyClick(c->lineEdit(), Qt::Key_Return);
    }

    std::unique_ptr<qv::ui::ScriptedDialogs> dlg;
    QPointer<TfrmBusquedaProveedores> w;
    int pesos = 0;
};

TEST_F(BusquedaProveedores, ListsTheCompanysActiveSuppliersAndHandsTheChoiceBack) {
    CompraLlamadora caller;
    abre(&caller, QStringLiteral("Bienes"));
    // isVisibleTo asks whether the widget would show along with the dialog, so the answer does not
    // depend on the dialog being on screen. The type came from the caller, so there is nothing to
    // choose.
    EXPECT_FALSE(w->ui->cbxTipoProveedor->isVisibleTo(w));
    const QStringList nombres = entradas(w->ui->cbxNomProveedor);
    EXPECT_TRUE(nombres.contains(QStringLiteral("ABARROTES DEL NORTE")));
    EXPECT_TRUE(nombres.contains(QStringLiteral("INDISTRIA ILUMINADORA DE ALMACENES")));
    EXPECT_FALSE(nombres.contains(QStringLiteral("ZAPATERIA CENTRAL")));          // taken out of use
    EXPECT_FALSE(nombres.contains(QStringLiteral("ABARROTES DE OTRA EMPRESA")));  // another company's
    EXPECT_FALSE(nombres.contains(QStringLiteral("XIMO QUEZADA BERENICE")));      // a supplier of services
    // The RFC list must obey the same filters as the names.
    EXPECT_FALSE(entradas(w->ui->cbxRFCProveedor).contains(QStringLiteral(" AOE010101AB1")));

    // The name typed in full and Enter: the supplier is shown, the dialog
    // closes and the caller receives it.
    w->ui->cbxNomProveedor->setCurrentIndex(w->ui->cbxNomProveedor->findText(QStringLiteral("ABARROTES DEL NORTE")));
    // Setting the entry already loads the supplier into the fields; the Enter further down only
    // closes and hands it over.
    EXPECT_EQ(w->ui->edtNumProveedor1->text(), QStringLiteral("91"));
    EXPECT_EQ(w->ui->edtRFC2->text(), QStringLiteral(" ANO010101AB1"));
    EXPECT_EQ(w->ui->edtDomicilio2->text(), QStringLiteral("AV. JUAREZ"));
    QTest::keyClick(w->ui->cbxNomProveedor->lineEdit(), Qt::Key_Return);
    ASSERT_EQ(caller.recibidos.size(), 1);
    const ProveedorDevuelto &p = caller.recibidos.first();
    EXPECT_EQ(p.origen, QStringLiteral("EdoCtaProv"));
    // The database gives out the id, so only its sign can be checked.
    EXPECT_GT(p.idProveedor, 0);
    EXPECT_EQ(p.numProveedor, 91);
    EXPECT_EQ(p.nomProveedor, QStringLiteral("ABARROTES DEL NORTE"));
    EXPECT_EQ(p.idMoneda, pesos);
    // alta() writes this raw value into the column, and it must come back unscaled and unrounded.
    EXPECT_EQ(p.diasCondPago, qv::Currency::fromRaw(300000));
    EXPECT_EQ(dlg->texts(), QStringList());
}

TEST_F(BusquedaProveedores, ByRfcAndSwitchingTheModeResetsOnlyTheId) {
    CompraLlamadora caller;
    abre(&caller, QStringLiteral("Bienes"));
    w->ui->rbRFC->click();
    ASSERT_TRUE(w->ui->gbxRFCProveedor->isVisibleTo(w));
    w->ui->cbxRFCProveedor->setCurrentIndex(w->ui->cbxRFCProveedor->findText(QStringLiteral(" ANO010101AB1")));
    // Chosen by RFC, the supplier's name is filled in from the database.
    EXPECT_EQ(w->ui->edtNomProveedor2->text(), QStringLiteral("ABARROTES DEL NORTE"));
    EXPECT_GT(w->IDProveedor, 0);
    // Back to the name mode: the id goes, the number and name chosen last stay.
    w->ui->rbNombre->click();
    EXPECT_TRUE(w->ui->edtNomProveedor2->text().isEmpty());
    QTest::mouseClick(w->ui->btnSalida, Qt::LeftButton);
    ASSERT_EQ(caller.recibidos.size(), 1);
    // The receiver gets id 0 and an empty row together with the old name, so the name alone does
    // not mean that a supplier is chosen.
    EXPECT_EQ(caller.recibidos.first().idProveedor, 0);
    EXPECT_EQ(caller.recibidos.first().nomProveedor, QStringLiteral("ABARROTES DEL NORTE"));
    EXPECT_TRUE(caller.recibidos.first().fila.isEmpty());
}

TEST_F(BusquedaProveedores, WithoutTypeTheUserChoosesItAndWithoutCurrencyIsTold) {
    CompraLlamadora caller;
    abre(&caller, QString());
    EXPECT_TRUE(w->ui->cbxTipoProveedor->isVisibleTo(w));
    // Without a type from the caller the dialog starts with goods.
    EXPECT_EQ(w->ui->cbxTipoProveedor->currentText(), QStringLiteral("Bienes"));
    const int i = w->ui->cbxTipoProveedor->findText(QStringLiteral("Servicios"));
    w->ui->cbxTipoProveedor->setCurrentIndex(i);
    // Setting the index from code does not send activated, which Qt keeps for a choice made by the
    // user, so it is sent by hand to have the lists read again.
    emit w->ui->cbxTipoProveedor->activated(i);
    EXPECT_TRUE(entradas(w->ui->cbxNomProveedor).contains(QStringLiteral("XIMO QUEZADA BERENICE")));
    // The lists are replaced and not added to: the goods suppliers are gone once services are
    // chosen.
    EXPECT_FALSE(entradas(w->ui->cbxNomProveedor).contains(QStringLiteral("ABARROTES DEL NORTE")));
    // The first dialog goes without being closed, before w is pointed at the next one.
    delete w.data();

    // Opened by hand, because abre() would set the currency whose absence is tested here.
    w = new TfrmBusquedaProveedores(&caller);
    w->TipoProveedor = QStringLiteral("Bienes");
    w->show();
    // The message comes on show(), once, and the list stays empty instead of offering suppliers of
    // every currency.
    EXPECT_EQ(dlg->texts(), QStringList{QStringLiteral("No está seleccionado el tipo de moneda")});
    EXPECT_EQ(w->ui->cbxNomProveedor->count(), 0);
}

TEST_F(BusquedaProveedores, KeysChooseTheSameSupplierAsOverAPlainStringListModel) {
    CompraLlamadora caller;
    abre(&caller, QStringLiteral("Bienes"));
    // Keyboard focus belongs to the active window, so without this setFocus() would have no effect
    // on the edit.
    QApplication::setActiveWindow(w);
    QComboBox *lista = w->ui->cbxNomProveedor;
    ASSERT_NE(qobject_cast<qv::ui::ModeloLista *>(lista->model()), nullptr);
    ASSERT_NE(qobject_cast<qv::ui::ModeloLista *>(w->ui->cbxRFCProveedor->model()), nullptr);
    // The completer has to search the very model the list shows, or it could offer entries the
    // list does not have.
    EXPECT_EQ(lista->completer()->model(), lista->model());

    // The same entries, edit and list dropped down over a plain string list.
    QWidget otra;
    // Declared after its parent, so it is destroyed first. The other way round the parent would
    // try to delete an object living on the stack.
    QComboBox propio(&otra);
    propio.setEditable(true);
    // Taken from the dialog's list because the default policy would add the typed text as a new
    // entry on Enter.
    propio.setInsertPolicy(lista->insertPolicy());
    propio.setModel(new QStringListModel(entradas(lista), &propio));
    auto *comp = new QCompleter(propio.model(), &propio);
    comp->setFilterMode(Qt::MatchContains);
    comp->setCaseSensitivity(Qt::CaseInsensitive);
    comp->setCompletionMode(QCompleter::PopupCompletion);
    propio.setCompleter(comp);
    // setModel chooses the first entry, while both lists must start with none.
    propio.setCurrentIndex(-1);

    for (const Tecleo &t : TecleosNombre) {
        const QString teclas = QString::fromUtf16(t.teclas);
        SCOPED_TRACE(teclas.toStdString());
        // Position 0 is the dialog's list, position 1 the plain one, in the order of the loop
        // below.
        QString aceptado[2];
        int n = 0;
        for (QComboBox *c : {lista, &propio}) {
            QWidget *ventana = c->window();
            ventana->show();
            QApplication::setActiveWindow(ventana);
            c->setFocus();
            // Removes what the previous row left, so each row starts from an empty edit.
            c->lineEdit()->clear();
            tecleaEn(c, teclas);
            // Enter on the list that dropped down takes the entry into the edit.
            QWidget *foco = c->completer()->popup()->isVisible() ? c->completer()->popup() : nullptr;
            // Enter goes to the dropped down list only. Sent to the edit, it could choose a
            // supplier and close the dialog in the middle of the table.
            if (foco) QTest::keyClick(foco, Qt::Key_Return);
            aceptado[n++] = c->lineEdit()->text();
        }
        EXPECT_EQ(aceptado[0], aceptado[1]);
        if (t.entrada) {
            EXPECT_EQ(aceptado[0], QString::fromUtf16(t.entrada));
        }
        // Taking an entry from the dropped down list only fills the edit; nothing may reach the
        // caller yet.
        EXPECT_TRUE(caller.recibidos.isEmpty());
    }

    // Enter in the edit holding a whole name chooses that supplier: shown,
    // handed to the caller, the dialog closed.
    QApplication::setActiveWindow(w);
    // The last round of the loop left the other window active, so the dialog needs the activation
    // above before it can take the focus.
    lista->setFocus();
    lista->lineEdit()->clear();
    tecleaEn(lista, QStringLiteral("del norte\x01"));
    // If the list were not open, the Enter below would go to a hidden widget, and the later checks
    // would fail for a misleading reason.
    ASSERT_TRUE(lista->completer()->popup()->isVisible());
    QTest::keyClick(lista->completer()->popup(), Qt::Key_Return);
    EXPECT_EQ(lista->lineEdit()->text(), QStringLiteral("ABARROTES DEL NORTE"));
    // The second Enter does the choosing: the first one only moved ABARROTES DEL NORTE from the
    // list into the edit.
    QTest::keyClick(lista->lineEdit(), Qt::Key_Return);
    ASSERT_EQ(caller.recibidos.size(), 1);
    EXPECT_EQ(caller.recibidos.first().numProveedor, 91);
    EXPECT_EQ(caller.recibidos.first().nomProveedor, QStringLiteral("ABARROTES DEL NORTE"));
    EXPECT_EQ(dlg->texts(), QStringList());
}

}  // namespace
