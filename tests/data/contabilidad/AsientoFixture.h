#pragma once
// A ledger line as the posting windows fill it, and a demo firm with an empty
// ledger that posts it through the wrapper.
#include "database/procedures/ContabilidadCuadre.h"
#include "tests/data/TfuncFixture.h"
#include "tests/support/FilasContables.h"

#include <initializer_list>
#include <utility>

namespace qv::test {

// One ledger line; tests change a field or two.
struct LineaAsiento {
    int idEmpresa = 1;
    int numMovimiento = 1;
    QString tipo = QStringLiteral("Cargo");
    int idCuenta = 10;
    Currency importe = Currency(100);
    QDateTime fecha = QDateTime(QDate(2024, 6, 3), QTime(10, 30));
    QString descripcion = QStringLiteral("Prueba");
};

class AsientoDb : public TfuncDb {
protected:
    void SetUp() override {
        TfuncDb::SetUp();
        if (IsSkipped()) return;
        vaciaContabilidadDemo(business());
    }
    int alta(const LineaAsiento &l, bool ligada = false) {
        Tfunc::MovimientoContable m;
        m.idEmpresa = l.idEmpresa;
        m.numMovimiento = l.numMovimiento;
        m.tipoMovimiento = l.tipo;
        m.idCuentaContable = l.idCuenta;
        m.importe = l.importe;
        m.idDocumento = 5;
        m.documento = QStringLiteral("Fac");
        m.tipoPoliza = QStringLiteral("Diario");
        m.numPoliza = 1;
        m.fecha = l.fecha;
        m.ejercicio = l.fecha.date().year();
        m.mes = l.fecha.date().month();
        m.descripcion = l.descripcion;
        // Test data written line by line: each line alone is an entry that does not balance, on purpose.
        qv::procedures::DescuadreDeliberado lineaSuelta44(f().Conexion());
        return ligada ? f().AltaContabilidadEmpresaLigada(m) : f().AltaContabilidad(m);
    }
    qint64 scalar(const QString &sql, std::initializer_list<std::pair<const char *, QVariant>> values = {}) {
        db::Query q(business(), sql);
        for (const auto &[n, v] : values) q.bind(QString::fromLatin1(n), v);
        q.open();
        return q.eof() ? 0 : q.field(q.fieldNames().first()).asInt64();
    }
    // The database refuses every ledger line with that description (a rule
    // of the table, on both engines).
    void rechazaDescripcion(const QString &descripcion) {
        QString texto = descripcion;
        texto.replace(u'\'', QStringLiteral("''"));
        if (onPostgres()) {
            business().execute(QStringLiteral("CREATE FUNCTION prueba_rechaza() RETURNS trigger AS $$ BEGIN "
                                              "IF NEW.descripcion = '%1' THEN RAISE EXCEPTION 'rechazada'; END IF; "
                                              "RETURN NEW; END $$ LANGUAGE plpgsql")
                                   .arg(texto));
            business().execute(
                QStringLiteral("CREATE TRIGGER prueba_rechazo BEFORE INSERT ON contabilidad "
                               "FOR EACH ROW EXECUTE FUNCTION prueba_rechaza()"));
        } else {
            business().execute(QStringLiteral("CREATE TRIGGER prueba_rechazo BEFORE INSERT ON contabilidad "
                                              "WHEN NEW.descripcion = '%1' BEGIN SELECT RAISE(ABORT, 'rechazada'); END")
                                   .arg(texto));
        }
    }
    QStringList filas(int mov) { return filasDelMovimiento(business(), mov); }
    qint64 lineas(int mov) {
        return scalar(QStringLiteral("SELECT COUNT(*) AS n FROM contabilidad WHERE nummovimiento = :m"), {{"m", mov}});
    }
};

}  // namespace qv::test
