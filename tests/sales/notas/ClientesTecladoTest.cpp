// The customer list of the paper notes window, chosen from the keyboard as a
// person does: letters typed to search (accents and capitals as typed),
// arrows, Home and End, then Enter.  Each key sequence lands on the entry a
// combo box over Qt's own item model lands on with the same texts and keys,
// the note takes that entry's customer (the id the database holds for that
// name and number), and Enter moves on only when a customer is chosen.
#include "database/DemoData.h"
#include "platform/db/Query.h"
#include "platform/ui/ModeloLista.h"
#include "sales/notas/TfrmAltaNotas.h"
#include "tests/support/DesdeArranque.h"
#include "ui_TfrmAltaNotas.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QStandardItemModel>
#include <QTest>

#include <map>

namespace {

using qv::database::DemoData;

// Customers besides the demo's: a name twice, names that begin with an
// accent or an eñe, one in small letters.
struct Nuevo {
    int numero;
    const char16_t *nombre;
};
const Nuevo Nuevos[] = {
    {901, u"ÁNGEL NÚÑEZ ORTIZ"},  {902, u"ANGEL NUNEZ ORTIZ"},   {903, u"ÑANDÚ COMERCIAL SA DE CV"},
    {904, u"CARLOS CORTÉS SOTO"}, {905, u"ölmez importaciones"}, {906, u"ÑANDÚ COMERCIAL SA DE CV"},
};

// One sequence: what is typed after Home ("\x01" Down, "\x02" Up, "\x03"
// End), and the name the chosen customer must have (empty: none chosen; null:
// whichever the list's order puts there).
struct Secuencia {
    const char16_t *teclas;
    const char16_t *nombre;
};
const Secuencia Secuencias[] = {
    {u"mu", u"MUNICIPIO DE CUAUTITLAN IZCALLI"},
    {u"MU", u"MUNICIPIO DE CUAUTITLAN IZCALLI"},
    {u"pu", u"PUBLICO EN GENERAL"},
    {u"c", u"CARLOS CORTÉS SOTO"},
    {u"cc", u"CARLOS CORTÉS SOTO"},
    {u"á", u"ÁNGEL NÚÑEZ ORTIZ"},
    {u"Á", u"ÁNGEL NÚÑEZ ORTIZ"},
    {u"an", u"ANGEL NUNEZ ORTIZ"},
    {u"ñ", u"ÑANDÚ COMERCIAL SA DE CV"},
    {u"ññ", u"ÑANDÚ COMERCIAL SA DE CV"},
    {u"Ö", u"ölmez importaciones"},
    {u"zz", u""},
    {u"m\x01", nullptr},
    {u"p\x02\x02", nullptr},
    {u"\x01\x01\x01", nullptr},
    {u"\x03", nullptr},
    {u"\x03\x02", nullptr},
    {u"\x02", u""},
};

// The keys of a sequence, sent as a keyboard sends them.
void teclea(QWidget *w, const QString &teclas) {
    for (const QChar ch : teclas) {
        if (ch == u'\x01' || ch == u'\x02' || ch == u'\x03') {
            QTest::keyClick(w, ch == u'\x01' ? Qt::Key_Down : ch == u'\x02' ? Qt::Key_Up : Qt::Key_End);
            continue;
        }
        const auto tecla = Qt::Key(ch.toUpper().unicode());
        QTest::sendKeyEvent(QTest::Press, w, tecla, QString(ch), Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Release, w, tecla, QString(ch), Qt::NoModifier);
    }
}

class ClientesTeclado : public qv::test::DesdeArranqueTest {
public:
    void SetUp() override {
        DesdeArranqueTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        cierra = [] { delete frmAltaNotas; };
        for (const Nuevo &n : Nuevos) {
            qv::db::Query q(firm(),
                            QStringLiteral("INSERT INTO clientes (idempresa, idsucursal, numcliente, nomcliente, "
                                           "rfc, tipocliente, idmoneda) VALUES (1, 1, :n, :nom, :rfc, "
                                           "'Cliente', 1)"));
            q.bind(QStringLiteral("n"), n.numero).bind(QStringLiteral("nom"), QString::fromUtf16(n.nombre));
            q.bind(QStringLiteral("rfc"), QStringLiteral("XAXX0101%1").arg(n.numero));
            q.exec();
        }
        // Each entry's customer as the database holds it: "NAME - NUMBER".
        qv::db::Query q(firm(), QStringLiteral("SELECT idcliente, numcliente, nomcliente FROM clientes WHERE "
                                               "idempresa = 1 AND tipocliente = 'Cliente'"));
        q.open();
        for (; !q.eof(); q.next())
            idPorEntrada[q.value(2).toString() + QStringLiteral(" - ") + q.value(1).toString()] = q.value(0).toInt();
        // Letters typed one after another make one search, whatever the time
        // between them.
        intervalo = QApplication::keyboardInputInterval();
        QApplication::setKeyboardInputInterval(24 * 3600 * 1000);
    }
    void TearDown() override {
        if (intervalo >= 0) QApplication::setKeyboardInputInterval(intervalo);
        DesdeArranqueTest::TearDown();
    }

    std::map<QString, int> idPorEntrada;
    int intervalo = -1;
};

TEST_F(ClientesTeclado, KeysChooseTheSameCustomerAsOverQtsOwnModel) {
    entra(DemoData::Contador);
    ASSERT_NE(frmMenuPublico, nullptr) << dlg->texts().join(u'\n').toStdString();
    QAction *a = frmMenuPublico->Item(QStringLiteral("mniNotasCredDeBienes"));
    ASSERT_NE(a, nullptr);
    a->trigger();
    ASSERT_NE(frmAltaNotas, nullptr);
    QApplication::setActiveWindow(frmAltaNotas);
    TfrmAltaNotas &w = *frmAltaNotas;
    QComboBox *lista = w.ui->cbxNomCliente;
    ASSERT_NE(qobject_cast<qv::ui::ModeloLista *>(lista->model()), nullptr);

    // Every customer once, in step with the hidden ids.
    ASSERT_EQ(lista->count(), int(idPorEntrada.size()) + 1);
    ASSERT_EQ(w.cbxIDCliente.count(), lista->count());
    EXPECT_EQ(lista->itemText(0), QStringLiteral("[Seleccione]"));
    for (int i = 1; i < lista->count(); ++i) {
        ASSERT_EQ(idPorEntrada.count(lista->itemText(i)), 1u) << lista->itemText(i).toStdString();
        EXPECT_EQ(w.cbxIDCliente.item(i).toInt(), idPorEntrada[lista->itemText(i)]) << i;
    }

    // The same entries over Qt's own model.
    QComboBox propio;
    for (int i = 0; i < lista->count(); ++i) propio.addItem(lista->itemText(i));
    ASSERT_NE(qobject_cast<QStandardItemModel *>(propio.model()), nullptr);

    for (const Secuencia &s : Secuencias) {
        const QString teclas = QString::fromUtf16(s.teclas);
        SCOPED_TRACE(teclas.toStdString());
        for (QComboBox *c : {lista, &propio}) {
            c->setFocus();
            QTest::keyClick(c, Qt::Key_Home);
            // A new search starts with the sequence.
            c->view()->keyboardSearch(QString());
            teclea(c, teclas);
        }
        EXPECT_EQ(lista->currentIndex(), propio.currentIndex());
        EXPECT_EQ(lista->currentText(), propio.currentText());
        const QString entrada = lista->currentText();
        const int esperado = lista->currentIndex() > 0 ? idPorEntrada[entrada] : 0;
        if (s.nombre) {
            const QString nombre = QString::fromUtf16(s.nombre);
            if (nombre.isEmpty())
                EXPECT_EQ(lista->currentIndex(), 0);
            else
                EXPECT_TRUE(entrada.startsWith(nombre + QStringLiteral(" - "))) << entrada.toStdString();
        }
        // The note's customer is the entry's.
        EXPECT_EQ(w.Persona.id, esperado) << entrada.toStdString();
        EXPECT_EQ(w.Persona.nombre, esperado ? entrada : QString());
        EXPECT_EQ(w.ui->cbxNumCliente->currentIndex(), esperado ? lista->currentIndex() : 0);
        QTest::keyClick(lista, Qt::Key_Return);
        EXPECT_EQ(QApplication::focusWidget(), esperado ? static_cast<QWidget *>(w.ui->cbxTieneIVA) : lista);
    }
}

}  // namespace
