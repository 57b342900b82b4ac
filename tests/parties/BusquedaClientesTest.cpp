// The customer search dialog on the demo firm: it lists the active customers
// of the currency, finds one by any part of its name as the user types
// (accents and case as the user writes them), loads it by name or by RFC and
// hands it to the calling window when it closes.
#include "parties/ReceptorCliente.h"
#include "parties/TfrmBusquedaClientes.h"
#include "tests/data/TfuncFixture.h"
#include "tests/support/ScriptedDialogs.h"
#include "ui_TfrmBusquedaClientes.h"

#include <QApplication>
#include <QCompleter>
#include <QKeyEvent>
#include <QPointer>
#include <QTest>

namespace {

class Llamadora : public QWidget, public ReceptorCliente {
public:
    // Keeps each delivery, so that a dialog which closes twice or hands over too early shows up in
    // the count.
    void RecibeCliente(const ClienteDevuelto &c) override { recibidos.append(c); }
    QList<ClienteDevuelto> recibidos;
};

// Types the text key by key as the user does, accents included.
void teclea(QWidget *w, const QString &texto) {
    // A line edit inserts the text the event carries, so no key code is needed for é or ñ and
    // Key_unknown will do. sendEvent returns after the event is handled, so the completer has seen
    // each letter before the next one comes.
    for (const QChar ch : texto) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(ch));
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(w, &press);
        QApplication::sendEvent(w, &release);
    }
}

class BusquedaClientes : public qv::test::TfuncDb {
protected:
    void SetUp() override {
        TfuncDb::SetUp();
        // The skip of the base class does not end this function by itself, and the customers below
        // need the database.
        if (IsSkipped()) return;
        dlg = std::make_unique<qv::ui::ScriptedDialogs>();
        pesos = f().IDMonedaPorTipo(QStringLiteral("Pesos"));
        // The postal code is kept as a number, so 06470 is given as 6470 here and must come back
        // with its zero.
        idJose = alta(9101, QStringLiteral("JOSÉ PÉREZ MUÑOZ"), QStringLiteral("PEMJ800101AB1"), QStringLiteral("6470"));
        // The leading space brings the twelve characters of a company's RFC to the thirteen of a
        // person's. It is part of the stored value, so every lookup by this RFC has to include it.
        idOtro = alta(9102, QStringLiteral("ABARROTES LA ESQUINA"), QStringLiteral(" ALE010101AB1"), QString());
    }
    void TearDown() override {
        // Null already when the dialog was deleted before the test ended. If not, it has to go
        // before the scripted dialogs and the database.
        if (w) delete w.data();
        dlg.reset();
        TfuncDb::TearDown();
    }
    int alta(int numero, const QString &nombre, const QString &rfc, const QString &cp) {
        Tfunc::Cliente c;
        c.numCliente = numero;
        c.idMoneda = pesos;
        c.paterno = nombre;
        c.nomCliente = nombre;
        c.rfc = rfc;
        c.domicilio = QStringLiteral("MORELOS");
        c.numExterior = QStringLiteral("12");
        c.codigoPostal = cp.toInt();
        c.estado = QStringLiteral("NUEVO LEÓN");
        c.pais = QStringLiteral("MÉXICO");
        // The kind of person follows from the RFC: " ALE010101AB1" starts with a space and gives
        // Moral, "PEMJ800101AB1" gives Física.
        c.tipoPersona = rfc.startsWith(QLatin1Char(' ')) ? QStringLiteral("Moral") : QStringLiteral("Física");
        c.tipoCliente = QStringLiteral("Cliente");
        c.fechaRegistro = QDateTime(QDate(2024, 6, 15), QTime(10, 0));
        c.idEmpresa = 1;
        const int id = f().AltaClientes(c);
        // EXPECT and not ASSERT, since ASSERT can only be used in a function returning void. After
        // a failure the test goes on with the id returned.
        EXPECT_GT(id, 0) << f().MensajeError.toStdString();
        return id;
    }
    TfrmBusquedaClientes *abre(QWidget *duenio, const QString &origen) {
        w = new TfrmBusquedaClientes(duenio);
        w->Origen = origen;
        // Key and currency are set before show(), because the tests read the lists right after it
        // and the currency decides what they hold.
        w->IDMoneda = pesos;
        w->show();
        return w;
    }

    std::unique_ptr<qv::ui::ScriptedDialogs> dlg;
    QPointer<TfrmBusquedaClientes> w;
    int pesos = 0, idJose = 0, idOtro = 0;
};

TEST_F(BusquedaClientes, FindsByAnyPartOfTheNameAndHandsTheCustomerBack) {
    Llamadora llamadora;
    abre(&llamadora, QStringLiteral("FacturaElec3"));
    QComboBox *lista = w->ui->cbxNomCliente;
    EXPECT_GE(lista->findText(QStringLiteral("JOSÉ PÉREZ MUÑOZ - 9101")), 0);
    // Nothing is chosen beforehand, so an untouched dialog does not stand on the first customer.
    EXPECT_EQ(lista->currentIndex(), -1);
    teclea(lista->lineEdit(), QStringLiteral("pérez mu"));
    // The letters sit in the middle of the name, so a completer that matched only beginnings would
    // find nothing.
    ASSERT_EQ(lista->completer()->completionCount(), 1);
    EXPECT_EQ(lista->completer()->currentCompletion(), QStringLiteral("JOSÉ PÉREZ MUÑOZ - 9101"));
    // Stands for picking the offered entry: the edit then holds the whole text, number included,
    // which Enter resolves to a customer.
    lista->lineEdit()->setText(lista->completer()->currentCompletion());
    QTest::keyClick(lista, Qt::Key_Return);  // Enter takes the entry and closes the dialog
    ASSERT_EQ(llamadora.recibidos.size(), 1);
    const ClienteDevuelto &c = llamadora.recibidos.first();
    EXPECT_EQ(c.origen, QStringLiteral("FacturaElec3"));
    EXPECT_EQ(c.idCliente, idJose);
    EXPECT_EQ(c.numCliente, 9101);
    EXPECT_EQ(c.rfcCliente, QStringLiteral("PEMJ800101AB1"));
    // The closed dialog may be deleted already or still wait for it, and both are fine.
    // isVisible() is only asked while it exists.
    EXPECT_TRUE(w.isNull() || !w->isVisible());
}

// Each keystroke asks the database once: any part of the name, the number or
// the RFC, accents and capitals aside either way, wildcards taken literally.
TEST_F(BusquedaClientes, FindsWithoutRegardToAccentsOrCase) {
    Llamadora llamadora;
    abre(&llamadora, QStringLiteral("FacturaElec3"));
    const QString jose = QStringLiteral("JOSÉ PÉREZ MUÑOZ - 9101");
    const QString abarrotes = QStringLiteral("ABARROTES LA ESQUINA - 9102");
    struct Caso {
        const char *texto;
        QStringList nombres;
    };
    const Caso casos[] = {
        {"jose", {jose}},         {"JOSE PEREZ", {jose}}, {"perez munoz", {jose}}, {"pérez muñoz", {jose}},
        {"MuÑoZ", {jose}},        {"9101", {jose}},       {"pemj800101", {jose}},  {"ale010101", {abarrotes}},
        {"la esquina", {abarrotes}}, {"zzz", {}},         {"%", {}},               {"_", {}},
    };
    for (const Caso &c : casos) {
        // Asks the search directly, without the keyboard or the completer in between.
        const QStringList l = w->Coincidencias(w->ui->cbxNomCliente, QString::fromUtf8(c.texto));
        // Demo customers may match too; ours must, and nothing of ours that should not.
        for (const QString &n : c.nombres) EXPECT_TRUE(l.contains(n)) << c.texto;
        // Whichever of our two customers the row does not name must be absent: "jose" rules out
        // ABARROTES, while "%" rules out both, which a wildcard would have matched.
        for (const QString &n : {jose, abarrotes})
            if (!c.nombres.contains(n)) {
                EXPECT_FALSE(l.contains(n)) << c.texto << " " << n.toStdString();
            }
    }
    // The RFC list also searches by name but answers with RFCs: "josé" brings PEMJ800101AB1.
    EXPECT_TRUE(w->Coincidencias(w->ui->cbxRFCCliente, QStringLiteral("josé")).contains(QStringLiteral("PEMJ800101AB1")));
    EXPECT_FALSE(w->Coincidencias(w->ui->cbxRFCCliente, QStringLiteral("josé")).contains(QStringLiteral(" ALE010101AB1")));
    // Typed in the name list: the list under it offers the match.
    teclea(w->ui->cbxNomCliente->lineEdit(), QStringLiteral("jose"));
    QCompleter *comp = w->ui->cbxNomCliente->completer();
    ASSERT_GE(comp->completionCount(), 1);
    QStringList ofrecidas;
    // The completion model holds only what the completer lets through for the typed text. It is
    // searched entry by entry because demo customers may stand before ours.
    for (int i = 0; i < comp->completionModel()->rowCount(); ++i)
        ofrecidas << comp->completionModel()->index(i, 0).data().toString();
    EXPECT_TRUE(ofrecidas.contains(jose));
}

TEST_F(BusquedaClientes, LoadsByNameOrByRfcAndASwitchForgetsTheChoice) {
    Llamadora llamadora;
    abre(&llamadora, QStringLiteral("Prefactura"));
    w->ui->cbxNomCliente->setCurrentIndex(w->ui->cbxNomCliente->findText(QStringLiteral("JOSÉ PÉREZ MUÑOZ - 9101")));
    // Choosing an entry loads the customer at once, with no Enter needed.
    EXPECT_EQ(w->IDCliente, idJose);
    EXPECT_EQ(w->ui->edtRFC2->text(), QStringLiteral("PEMJ800101AB1"));
    EXPECT_EQ(w->CodigoPostalCliente, QStringLiteral("06470"));
    // Built from the parts given in alta(), with 6470 filled up to five digits.
    EXPECT_EQ(w->DomicilioCompleto, QStringLiteral("MORELOS # 12, NUEVO LEÓN C.P. 06470"));
    w->ui->rbRFC->click();
    // Changing the mode drops the customer, so closing now could not hand back one that is no
    // longer shown.
    EXPECT_EQ(w->IDCliente, 0);
    EXPECT_FALSE(w->ui->gbxNomCliente->isVisible());
    // findText compares exactly, so without the leading space it would give -1 and choose nothing.
    w->ui->cbxRFCCliente->setCurrentIndex(w->ui->cbxRFCCliente->findText(QStringLiteral(" ALE010101AB1")));
    EXPECT_EQ(w->IDCliente, idOtro);
    EXPECT_EQ(w->ui->edtNomCliente2->text(), QStringLiteral("ABARROTES LA ESQUINA"));
    QTest::mouseClick(w->ui->btnSalida, Qt::LeftButton);
    ASSERT_EQ(llamadora.recibidos.size(), 1);
    // The customer chosen after the switch counts, not JOSÉ from before it.
    EXPECT_EQ(llamadora.recibidos.first().idCliente, idOtro);
}

TEST_F(BusquedaClientes, ACurrencyWithoutCustomersGivesEmptyLists) {
    Llamadora llamadora;
    // Not opened through abre(), which would set the peso currency.
    w = new TfrmBusquedaClientes(&llamadora);
    w->Origen = QStringLiteral("Compras");
    w->IDMoneda = 999999;
    w->show();
    EXPECT_EQ(w->ui->cbxNomCliente->count(), 0);
    EXPECT_EQ(w->ui->cbxRFCCliente->count(), 0);
    w->close();
    // Closing with nothing chosen still calls the receiver, so a caller has to take an id of 0 as
    // no customer.
    ASSERT_EQ(llamadora.recibidos.size(), 1);
    EXPECT_EQ(llamadora.recibidos.first().idCliente, 0);
}

}  // namespace
