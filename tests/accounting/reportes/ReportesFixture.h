#pragma once

#include "data/Tconta.h"
#include "database/procedures/ContabilidadCuadre.h"
#include "platform/db/StoredProc.h"
#include "tests/accounting/polizas/PolizasFixture.h"

#include <QMap>
#include <tuple>

namespace qv::test {

// A small ledger of 2024 posted through the posting routine on the demo
// chart: capital paid into the bank in January, a sale on credit with its IVA
// and an administrative expense in February, the collection in March.
class LibroMayor : public PolizasDb {
protected:
    void SetUp() override {
        PolizasDb::SetUp();
        if (IsSkipped()) return;
        dbm().NombreCorto = QStringLiteral("Kemper");
        conta_ = std::make_unique<Tconta>();
        conta = conta_.get();
        poliza(QDate(2024, 1, 10), {{"102.1", "Cargo", "100000"}, {"301", "Abono", "100000"}});
        poliza(QDate(2024, 2, 5), {{"103", "Cargo", "11600"}, {"401.1", "Abono", "10000"}, {"209.1", "Abono", "1600"}});
        poliza(QDate(2024, 2, 20), {{"601.3", "Cargo", "3000"}, {"102.1", "Abono", "3000"}});
        poliza(QDate(2024, 3, 3), {{"102.1", "Cargo", "11600"}, {"103", "Abono", "11600"}});
    }
    void TearDown() override {
        conta = nullptr;
        conta_.reset();
        PolizasDb::TearDown();
    }

    using Linea = std::tuple<const char *, const char *, const char *>;
    // One operation: its lines under one movement number, the movement its
    // own source document.
    void poliza(const QDate &dia, std::initializer_list<Linea> lineas,
                const QString &tipoPoliza = QStringLiteral("Diario")) {
        const int mov = f().SiguienteNumMovimiento();
        for (const auto &[numero, tipo, importe] : lineas)
            linea(mov, dia, numero, tipo, importe, tipoPoliza, mov, QStringLiteral("Pol"));
    }
    // One ledger line through the posting routine.
    void linea(int mov, const QDate &dia, const char *numero, const char *tipo, const char *importe,
               const QString &tipoPoliza, int idDocumento, const QString &documento, int idDocumentoRef = 0,
               const QString &documentoRef = {}) {
        // Test data written line by line: each line alone is an entry that does not balance, on purpose.
        qv::procedures::DescuadreDeliberado lineaSuelta46(f().Conexion());
        ASSERT_GT(f().AltaContabilidad(1, mov, QString::fromLatin1(tipo), cuenta(QString::fromLatin1(numero)),
                                       Currency::fromString(QString::fromLatin1(importe)), idDocumento, documento,
                                       idDocumentoRef, documentoRef, tipoPoliza, 1, QDateTime(dia, QTime(9, 0)),
                                       dia.year(), dia.month(), 0, QStringLiteral("Prueba"), Currency(), false,
                                       QString(), QString(), 0, 0, 0, QString(), Rate(), QString(), 0, QString(), 0),
                  0)
            << numero << " " << f().MensajeError.toStdString();
    }

    // A subaccount of a major account, as the chart window would add it,
    // with the fixed name by which the program finds it.
    void subcuenta(const char *mayor, int posicion, const QString &nombre, const QString &fijo = {}) {
        exec(
            QStringLiteral(
                "INSERT INTO \"catalogo cuentas contables\" (idempresa, idsucursal, nivelcuenta, numnivel, posicion, "
                "numcuentacontable, nomcuentacontable, nomcuentafijo, naturaleza, tipocuenta, idantecesor, "
                "idctamayor, idctatitulo, esctamayor, esctatitulo, esfiscal, esexenta, usuario) "
                "SELECT idempresa, idsucursal, nivelcuenta + 1, numnivel, :p, :num, :n, :fijo, naturaleza, tipocuenta, "
                "idcuentacontable, idcuentacontable, idctatitulo, 0, 0, esfiscal, 0, 'ADMIN' "
                "FROM \"catalogo cuentas contables\" WHERE idcuentacontable = :m"),
            {{"p", posicion},
             {"num", QStringLiteral("%1.%2").arg(QString::fromLatin1(mayor)).arg(posicion)},
             {"n", nombre},
             {"fijo", fijo.isNull() ? QStringLiteral("") : fijo},
             {"m", cuenta(QString::fromLatin1(mayor))}});
    }

    // A row of a procedure's result, amounts in whole pesos.
    struct Fila {
        bool mayor = false;
        QString tipo;
        qint64 ant = 0, cargos = 0, abonos = 0, act = 0, deudorAct = 0, acreedorAct = 0;
    };
    // The rows by account number: a major account as "101", a subaccount as "101.1".
    QMap<QString, Fila> corre(const QString &procedimiento, int mes, bool conCierre = true,
                              bool conSaldoInicial = false, bool soloMayores = false) {
        db::StoredProc sp(business(), procedimiento);
        sp.setParam(QStringLiteral("pIDEmpresa"), 1).setParam(QStringLiteral("pIDSucursal"), 1);
        sp.setParam(QStringLiteral("pEjercicio"), 2024).setParam(QStringLiteral("pMes"), mes);
        sp.setParam(QStringLiteral("pSoloMayores"), soloMayores);
        if (sp.declaredParam(QStringLiteral("pConCierreAnual"))) {
            sp.setParam(QStringLiteral("pConCierreAnual"), conCierre);
            sp.setParam(QStringLiteral("pConSaldoInicial"), conSaldoInicial);
        }
        sp.execute();
        EXPECT_EQ(sp.returnValue(), 1);
        QMap<QString, Fila> filas;
        const auto c = [&](const char *n) { return sp.field(QString::fromLatin1(n)).asInt64() / 10000; };
        for (sp.rows().first(); !sp.eof(); sp.next()) {
            Fila f;
            f.mayor = sp.field(QStringLiteral("esctamayor")).asBoolean();
            f.tipo = sp.field(QStringLiteral("tipocuenta")).asString();
            f.ant = c("saldoant");
            f.cargos = c("cargoact");
            f.abonos = c("abonoact");
            f.act = c("saldoact");
            f.deudorAct = c("saldodeudoract");
            f.acreedorAct = c("saldoacredact");
            const QString mayor = sp.field(QStringLiteral("numctamayor")).asString();
            const QString num = sp.field(QStringLiteral("numcuentacontable")).asString();
            filas.insert(f.mayor ? mayor : (num.contains(u'.') ? num : mayor + u'.' + num), f);
        }
        return filas;
    }

    std::unique_ptr<Tconta> conta_;
};

}  // namespace qv::test
