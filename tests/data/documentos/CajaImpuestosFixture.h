#pragma once

// A demo firm for the petty-cash and tax writes: subaccounts by fixed name
// (created when the demo chart lacks them), ledger lines posted as the
// windows post them, and readings of a document's lines.
#include "data/Tqry.h"
#include "database/procedures/ContabilidadCuadre.h"
#include "tests/data/documentos/DocumentosFixture.h"

namespace qv::test {

class CajaImpuestosDb : public DocumentosDb {
protected:
    // The named queries, which the paying-cheque lookup reads.
    void SetUp() override {
        DocumentosDb::SetUp();
        if (IsSkipped()) return;
        qry_ = std::make_unique<Tqry>();
        qry = qry_.get();
    }
    void TearDown() override {
        qry = nullptr;
        qry_.reset();
        DocumentosDb::TearDown();
    }
    std::unique_ptr<Tqry> qry_;

    // The subaccount with that fixed name under the major account with that
    // fixed name; created (as the chart window would) when missing.
    int subcuenta(const char *mayor, const char *nombre) {
        const qint64 m = scalar(QStringLiteral("SELECT idcuentacontable FROM \"catalogo cuentas contables\" WHERE idempresa = 1 "
                                               "AND esctamayor = 1 AND nomcuentafijo = :m"),
                                {{"m", QString::fromUtf8(mayor)}});
        EXPECT_GT(m, 0) << mayor;
        const qint64 s = scalar(QStringLiteral("SELECT idcuentacontable FROM \"catalogo cuentas contables\" WHERE idctamayor = :m "
                                               "AND esctamayor = 0 AND nomcuentafijo = :n"),
                                {{"m", m}, {"n", QString::fromUtf8(nombre)}});
        if (s > 0) return int(s);
        static int creadas = 0;
        ++creadas;
        return int(insertId(QStringLiteral("INSERT INTO \"catalogo cuentas contables\" (idempresa, idsucursal, nivelcuenta, "
                                           "numnivel, posicion, numcuentacontable, nomcuentacontable, nomcuentafijo, naturaleza, "
                                           "tipocuenta, idantecesor, idctamayor, idctatitulo) SELECT idempresa, idsucursal, 2, 90, "
                                           "90, numcuentacontable || :suf, :n, :n, naturaleza, tipocuenta, idcuentacontable, "
                                           "idcuentacontable, idctatitulo FROM \"catalogo cuentas contables\" "
                                           "WHERE idcuentacontable = :m"),
                            "idcuentacontable", {{"n", QString::fromUtf8(nombre)}, {"m", m}, {"suf", QStringLiteral(".9%1").arg(creadas)}}));
    }

    // One ledger line as the windows post it through the posting routine.
    int linea(int movimiento, const char *tipo, int cuenta, Currency importe, int idDocumento, const char *documento,
              int idDetalle = 0, int idRef = 0, const char *documentoRef = "", const char *poliza = "Caja", int numPoliza = 1,
              const QDateTime &fecha = FechaPago) {
        // Test data written line by line: each line alone is an entry that does not balance, on purpose.
        qv::procedures::DescuadreDeliberado lineaSuelta52(f().Conexion());
        const int r = f().AltaContabilidad(1, movimiento, QString::fromLatin1(tipo), cuenta, importe, idDocumento,
                                           QString::fromLatin1(documento), idRef, QString::fromLatin1(documentoRef),
                                           QString::fromLatin1(poliza), numPoliza, fecha, fecha.date().year(),
                                           fecha.date().month(), 0, QStringLiteral("Caja: %1 - %2").arg(fecha.date().month()).arg(numPoliza),
                                           Currency(), false, QString(), QString(), 0, 0, 0, QString(), Rate(),
                                           idDetalle > 0 ? QStringLiteral("Caja") : QString(), idDetalle, QString(), 0);
        EXPECT_GT(r, 0) << f().MensajeError.toStdString();
        return r;
    }

    // "cuenta tipo importe" of each line of a document, in posting order.
    QStringList lineas(const QString &where, std::initializer_list<std::pair<const char *, QVariant>> values) {
        QStringList out;
        db::Query q(business(), QStringLiteral("SELECT idcuentacontable, tipomovimiento, importe FROM contabilidad WHERE ") +
                                    where + QStringLiteral(" ORDER BY idcontabilidad"));
        for (const auto &[n, v] : values) q.bind(QString::fromLatin1(n), v);
        for (q.open(); !q.eof(); q.next())
            out << QStringLiteral("%1 %2 %3")
                       .arg(q.field(QStringLiteral("idcuentacontable")).asInt64())
                       .arg(q.field(QStringLiteral("tipomovimiento")).asString(),
                            q.field(QStringLiteral("importe")).asCurrency().toString(2));
        return out;
    }
    static QString l(int cuenta, const char *tipo, const char *importe) {
        return QStringLiteral("%1 %2 %3").arg(cuenta).arg(QString::fromLatin1(tipo), money(importe).toString(2));
    }
};

}  // namespace qv::test
