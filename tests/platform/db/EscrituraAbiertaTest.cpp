// No box opens while a write is open: the test program's guard fails any test
// that asks for one inside a transaction, on either engine.
#include "platform/db/OpenTransactions.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Modal.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest-spi.h>

#include <QDialog>

using namespace qv;

namespace {

class EscrituraAbierta : public qv::test::DatabaseTest {};

TEST_F(EscrituraAbierta, UnMensajeDentroDeUnaTransaccionFallaLaPrueba) {
    ui::ScriptedDialogs dlg;
    dlg.answer(ui::Answer::Yes);
    {
        db::Transaction operacion(firm());
        EXPECT_NONFATAL_FAILURE(ui::message(QStringLiteral("Se guardó correctamente")), "Se guardó correctamente");
        {
            // A savepoint inside is still the same write.
            db::Transaction interna(firm());
            EXPECT_NONFATAL_FAILURE(ui::confirm(QStringLiteral("¿Desea continuar?")), "¿Desea continuar?");
            interna.commit();
        }
        EXPECT_NONFATAL_FAILURE(ui::inputBox(QStringLiteral("Dato"), QStringLiteral("Escriba el correo")),
                                "Escriba el correo");
        // A modal window holds the user just the same.
        QDialog ventana;
        ventana.setWindowTitle(QStringLiteral("Búsqueda de clientes"));
        const ui::ScopedModalDriver cierra([](QDialog &d) { d.reject(); });
        EXPECT_NONFATAL_FAILURE(ui::showModal(ventana), "Búsqueda de clientes");
        operacion.commit();
    }
    EXPECT_EQ(db::openTransactions(), 0);
    // After the commit, after a rollback and after a dropped connection the
    // boxes open freely.
    ui::message(QStringLiteral("después del commit"));
    {
        db::Transaction operacion(firm());
        operacion.rollback();
    }
    ui::message(QStringLiteral("después del rollback"));
    {
        db::Transaction abierta(firm());
        firm().disconnect();
        EXPECT_EQ(db::openTransactions(), 0);
    }
    ui::message(QStringLiteral("después de cerrar la conexión"));
    EXPECT_EQ(dlg.shown().size(), 6);
}

}  // namespace
