// The treasury's checked writes inside a block (a savepoint of the unit, as
// an import's block runs them) answer and store exactly what they answer and
// store in the unit itself: each success its row column for column, each
// refusal its code and message with nothing written.
#include "platform/db/Transaction.h"
#include "tests/data/tesoreria/TesoreriaFixture.h"

#include <functional>
#include <optional>

using qv::test::money;

namespace {

// Runs each write twice from the same starting rows, once directly in a unit and once in a block
// nested in it, and compares the two results. Both runs are rolled back, so the cases do not
// depend on one another.
class EscrituraEnBloque : public qv::test::TesoreriaDb {
protected:
    // Looks the movement type up by its fixed key, so the cases name a type without relying on the
    // id it was stored under.
    int tipoMovimiento(const char *fijo) {
        return int(
            scalar(QStringLiteral("SELECT idtipomovimiento FROM \"tipos movimiento\" WHERE tipomovimientofijo = :f"),
                   {{"f", QString::fromLatin1(fijo)}}));
    }
    // Every column of the rows `sql` reads but the ids the write gave and
    // the time stamps, one text a row (the values it names bound).
    QStringList filas(const QString &sql, std::initializer_list<std::pair<const char *, QVariant>> valores) {
        qv::db::Query q(business(), sql);
        // The caller passes the same three values for every query, and each query names only some
        // of them; a value the SQL has no parameter for is skipped rather than bound.
        for (const auto &[n, v] : valores)
            if (q.hasParam(QString::fromLatin1(n))) q.bind(QString::fromLatin1(n), v);
        QStringList r;
        for (q.open(); !q.eof(); q.next()) {
            QStringList fila;
            // The prefix test drops every column whose name begins with "id", so foreign keys such
            // as idficha are left out of the comparison too. Keeping the name beside the value
            // lets a failed comparison show which column differs.
            for (const QString &c : q.fieldNames())
                if (c != u"fechacreado" && !c.startsWith(u"id")) fila << c + u'=' + q.field(c).asString();
            r << fila.join(u'|');
        }
        return r;
    }
};

TEST_F(EscrituraEnBloque, EachCheckedWriteAnswersInABlockAsInItsUnit) {
    const int dep = deposito();
    // Voucher 41 is linked to the deposit here and voucher 42 is not, so linking can be tried both
    // on a link that exists and on a new one. These rows are written before any case's unit opens,
    // so the rollbacks leave them in place.
    const int ligada = ficha(dep, "10", 41);
    ASSERT_GT(ligada, 0) << f().MensajeError.toStdString();
    ASSERT_GT(f().AltaDepositosDetalles(dep, ligada), 0) << f().MensajeError.toStdString();
    const int suelta = ficha(dep, "25.5", 42);
    ASSERT_GT(suelta, 0);
    const int estado = f().AltaEstadoCuenta(banco_, 2024, 5, qv::Currency(), qv::Currency());
    ASSERT_GT(estado, 0) << f().MensajeError.toStdString();
    Tfunc::EstadoCuentaDetalle linea;
    linea.idEstadoCuenta = estado;
    linea.fecha = qv::test::FechaPago;
    linea.idTipoMovimiento = tipoMovimiento("CH");
    linea.numero = QStringLiteral("77");
    linea.referencia = QStringLiteral("Pago ñandú");
    linea.cargo = money("20.25");
    linea.saldoActual = money("100");
    ASSERT_GT(f().AltaEstadoCuentaDetalles(linea), 0) << f().MensajeError.toStdString();
    // The line numbered 77 is already stored, so sending it again is the repeated case (-336);
    // this copy differs in its number and cheque and is the one expected to succeed.
    Tfunc::EstadoCuentaDetalle otraLinea = linea;
    otraLinea.numero = QStringLiteral("78");
    otraLinea.idCheque = 5;
    Tfunc::EstadoCuentaDetalle sinEstado = otraLinea;
    sinEstado.idEstadoCuenta = 987654;
    Tfunc::EstadoCuentaDetalle sinTipo = otraLinea;
    sinTipo.idTipoMovimiento = 987654;
    // The same line with only its movement type changed, which is enough to turn the success into
    // -335.
    Tfunc::EstadoCuentaDetalle chequeCliente = otraLinea;
    chequeCliente.idTipoMovimiento = tipoMovimiento("CHDC");
    Tfunc::FichaDetalle detalle;
    detalle.idFicha = suelta;
    detalle.cantidadPagada = money("25.5");
    detalle.formaPago = QStringLiteral("Efectivo");
    detalle.idCuentaContable = banco_;
    detalle.descripcion = QStringLiteral("Otros ingresos");
    Tfunc::FichaDetalle sinFicha = detalle;
    sinFicha.idFicha = 987654;

    struct Caso {
        const char *nombre;
        std::function<int()> llamada;
        int codigo;       // 0: a success (an id)
        QString lectura;  // what it writes, read back
    };
    const QString fichas = QStringLiteral("SELECT * FROM \"fichas deposito\" WHERE iddeposito = :d ORDER BY numficha");
    const QString lineas =
        QStringLiteral("SELECT * FROM \"fichas deposito detalles\" WHERE idficha = :f ORDER BY idfichadetalle");
    // The deposit's total is read beside each link because linking a voucher may change it, and
    // that change lies outside the link's own row.
    const QString enlaces = QStringLiteral(
        "SELECT d.*, (SELECT totaldeposito FROM depositos WHERE iddeposito = :d) AS total FROM \"depositos "
        "detalles\" d WHERE d.iddeposito = :d ORDER BY d.idficha");
    const QString estados = QStringLiteral(
        "SELECT * FROM \"estados cuenta detalles\" WHERE idestadocuenta = :e ORDER BY idestadocuentadetalle");
    // The lambdas capture by reference and run only in the loop below, twice each. A voucher given
    // no number must get the same one in both runs, since numficha is among the compared columns.
    const Caso casos[] = {
        {"ficha", [&] { return ficha(dep, "30", 43); }, 0, fichas},
        {"ficha numerada", [&] { return ficha(dep, "30"); }, 0, fichas},
        {"ficha de número tomado", [&] { return ficha(dep, "30", 42); }, -157, fichas},
        {"ficha sin depósito", [&] { return ficha(987654, "30", 43); }, -156, fichas},
        {"línea de ficha", [&] { return f().AltaFichasDetalles(detalle); }, 0, lineas},
        {"línea sin su ficha", [&] { return f().AltaFichasDetalles(sinFicha); }, -158, lineas},
        {"enlace de la ficha", [&] { return f().AltaDepositosDetalles(dep, suelta); }, 0, enlaces},
        {"enlace que ya estaba", [&] { return f().AltaDepositosDetalles(dep, ligada); }, 0, enlaces},
        {"enlace sin depósito", [&] { return f().AltaDepositosDetalles(987654, suelta); }, -1, enlaces},
        {"enlace sin ficha", [&] { return f().AltaDepositosDetalles(dep, 987654); }, -1, enlaces},
        {"línea del estado", [&] { return f().AltaEstadoCuentaDetalles(otraLinea); }, 0, estados},
        {"línea repetida", [&] { return f().AltaEstadoCuentaDetalles(linea); }, -336, estados},
        {"línea sin su estado", [&] { return f().AltaEstadoCuentaDetalles(sinEstado); }, -333, estados},
        {"línea sin su tipo", [&] { return f().AltaEstadoCuentaDetalles(sinTipo); }, -334, estados},
        {"cheque de cliente sin datos", [&] { return f().AltaEstadoCuentaDetalles(chequeCliente); }, -335, estados},
    };
    for (const Caso &c : casos) {
        struct Resultado {
            int codigo = 0;
            QString mensaje;
            QStringList escrito, conteos;
        };
        Resultado r[2];
        // The flag also indexes the results: r[0] is the run in the unit, r[1] the run in the
        // block.
        for (const bool enBloque : {false, true}) {
            SCOPED_TRACE(std::string(c.nombre) + (enBloque ? " en un bloque" : " en su unidad"));
            qv::db::Transaction unidad(business());
            std::optional<qv::db::Transaction> bloque;
            // A second transaction on a connection that already has one open becomes a savepoint;
            // the assertion below confirms it, since otherwise both runs would test the same
            // thing.
            if (enBloque) bloque.emplace(business());
            ASSERT_EQ(business().insideSavepoint(), enBloque);
            const QStringList antes = conteos();
            const QStringList antesEscrito = filas(c.lectura, {{"d", dep}, {"f", suelta}, {"e", estado}});
            Resultado &x = r[enBloque];
            x.codigo = c.llamada();
            // The message is copied right after the call, before another call can replace it.
            x.mensaje = f().MensajeError;
            x.escrito = filas(c.lectura, {{"d", dep}, {"f", suelta}, {"e", estado}});
            x.conteos = conteos();
            // A success only has to answer a positive id: linking a voucher that is already linked
            // succeeds too, so new rows cannot be demanded here.
            if (c.codigo == 0) {
                EXPECT_GT(x.codigo, 0) << x.mensaje.toStdString();
            } else {
                EXPECT_EQ(x.codigo, c.codigo);
                EXPECT_EQ(x.conteos, antes);
                EXPECT_EQ(x.escrito, antesEscrito);
            }
            // The inner block has to end before the unit around it. The rollback then removes what
            // the case wrote, so the next run starts from the same rows.
            bloque.reset();
            unidad.rollback();
        }
        SCOPED_TRACE(c.nombre);
        // Two successes may answer different ids, as a sequence need not go back on rollback, so
        // only the sign is compared; refusal codes must match exactly.
        EXPECT_EQ(r[1].codigo > 0, r[0].codigo > 0);
        if (c.codigo != 0) {
            EXPECT_EQ(r[1].codigo, r[0].codigo);
        }
        EXPECT_EQ(r[1].mensaje, r[0].mensaje);
        EXPECT_EQ(r[1].escrito, r[0].escrito);
        EXPECT_EQ(r[1].conteos, r[0].conteos);
    }
}

}  // namespace
