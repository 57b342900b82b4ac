#pragma once

// The demo firm with the pieces of the kinds that pay no supplier invoice:
// subaccounts added under a major account, a dollar bank account, and a
// kind without a window whose block and routine are functions.
#include "tests/payments/PagoFixture.h"

namespace qv::test {

// A kind without a window: its block and its routine as functions.
class PanelFn : public qv::payments::PanelPago {
public:
    std::function<QString(qv::payments::Pago &)> revisa;
    std::function<void(qv::payments::Pago &)> posta;
    QString mensaje;
    QWidget *panel() override { return nullptr; }
    QWidget *primerControl() override { return nullptr; }
    qv::Currency total() const override { return {}; }
    void limpia() override {}
    bool valida(qv::payments::Pago &p) override {
        mensaje = revisa ? revisa(p) : QString();
        return mensaje.isEmpty();
    }
    void contabiliza(qv::payments::Pago &p) override { posta(p); }
};

// The helpers on any fixture of the demo firm (the window fixture too).
template <class Base>
class PagosVariosDe : public Base {
protected:
    int subcuenta(const char *mayor, const char *nombre) {
        const int m = this->f().IDCuentaPorNomFijo(QString::fromUtf8(mayor));
        EXPECT_GT(m, 0) << mayor;
        const int id = this->f().AltaSubCtas(m, 0, QString::fromUtf8(nombre), false, false, false, false);
        EXPECT_GT(id, 0) << this->f().MensajeError.toStdString();
        return id;
    }
    bool guarda(qv::payments::Pago &p, PanelFn &k) {
        qv::payments::GuardaPago g;
        if (!k.valida(p)) return false;
        return g.Guarda(p, {&k});
    }
    // A bank account of the company in that currency (its ledger account),
    // numbered `numero` under the demo account's major account.
    int cuentaBanco(const char *numero, const char *moneda) {
        const QString num = QStringLiteral("102.") + QString::fromLatin1(numero);
        const QString nombre = QStringLiteral("BANCO ") + QString::fromLatin1(numero);
        this->exec(
            QStringLiteral(R"(INSERT INTO "catalogo cuentas contables" (idempresa, idsucursal, nivelcuenta, numnivel,
 posicion, numcuentacontable, nomcuentacontable, nomcuentafijo, naturaleza, tipocuenta, idantecesor, idctamayor,
 idctatitulo, esctamayor, esctatitulo, esfiscal, esexenta, idcuentasat, idctamayorsat, codigoagrupadorsat,
 nombrecuentasat, titulosat, idcuentacontableregistro, usuario)
 SELECT idempresa, idsucursal, nivelcuenta, :p, :p, :n, :b, :b, naturaleza,
 tipocuenta, idantecesor, idctamayor, idctatitulo, esctamayor, esctatitulo, esfiscal, esexenta, idcuentasat,
 idctamayorsat, codigoagrupadorsat, nombrecuentasat, titulosat, 0, usuario
 FROM "catalogo cuentas contables" WHERE idcuentacontable = :c)"),
            {{"c", this->banco}, {"n", num}, {"b", nombre}, {"p", QString::fromLatin1(numero).toInt()}});
        const int cuenta = int(this->uno(
            QStringLiteral("SELECT idcuentacontable FROM \"catalogo cuentas contables\" WHERE numcuentacontable = :n"),
            {{"n", num}}));
        this->exec(
            QStringLiteral(R"(INSERT INTO "bancos cuentas" (idempresa, idsucursal, idbanco, numbanco, nombanco, clave,
 numsucursal, nomsucursal, idmoneda, cuentabancaria, clabe, saldo, iniciocheques, esfiscal, filtrobancos, idrfc,
 idtipocuentabanco, idbancosat, idcuentacontable, usuario, fechacreado)
 VALUES (1, 1, 0, :p, :b, :b, 0, '', :m, :k, '', 0, 1, 1, 1, 0, 1, 0, :c, 'ADMIN', '2024-01-02'))"),
            {{"m", this->f().IDMonedaPorTipo(QString::fromUtf8(moneda))},
             {"c", cuenta},
             {"b", nombre},
             {"k", QStringLiteral("55") + QString::fromLatin1(numero)},
             {"p", QString::fromLatin1(numero).toInt()}});
        // Registered active, so the lists of the company's accounts offer it.
        this->exec(
            QStringLiteral("INSERT INTO \"bancos cuentas registro\" (idbancocuenta, fecharegistro, tiporegistro, "
                           "estadoregistro, usuario) SELECT idbancocuenta, '2024-01-02', 'Alta', 'Activo', 'ADMIN' "
                           "FROM \"bancos cuentas\" WHERE idcuentacontable = :c"),
            {{"c", cuenta}});
        this->exec(QStringLiteral(
                       "UPDATE \"bancos cuentas\" SET idbancocuentaregistro = (SELECT MAX(r.idbancocuentaregistro) "
                       "FROM \"bancos cuentas registro\" r WHERE r.idbancocuenta = \"bancos cuentas\".idbancocuenta) "
                       "WHERE idcuentacontable = :c"),
                   {{"c", cuenta}});
        return cuenta;
    }
    // The dollar account, made on first use and found after it (a test may
    // write several dollar cheques).
    int bancoDolares() {
        const int hay = int(this->uno(QStringLiteral("SELECT COALESCE(MAX(idcuentacontable), 0) FROM \"catalogo "
                                                     "cuentas contables\" WHERE numcuentacontable = :n"),
                                      {{"n", QStringLiteral("102.2")}}));
        return hay > 0 ? hay : cuentaBanco("2", "Dólares");
    }
    qv::payments::Pago chequeDolares(int numero, const char *importe, const char *tc) {
        qv::payments::Pago p = this->cheque(numero, importe);
        p.IDBancoCuenta = bancoDolares();
        p.TipoMonedaBanco = QStringLiteral("Dólares");
        p.IDMonedaBanco = this->f().IDMonedaPorTipo(QStringLiteral("Dólares"));
        p.TipoCambio = pesos(tc);
        p.IDCuentaFluctuacion = this->f().BuscaOAltaCuentaFluctuacion(QStringLiteral("Banco"), p.IDBancoCuenta);
        return p;
    }
    void balanceado(const qv::payments::Pago &p, const char *total) {
        EXPECT_EQ(this->movido(p.IDCheque, "Cargo", 0), pesos(total));
        EXPECT_EQ(this->movido(p.IDCheque, "Abono", 0), pesos(total));
    }
};

using PagosVarios = PagosVariosDe<PagoDb>;

}  // namespace qv::test
