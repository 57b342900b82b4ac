/*
 * Extends the demo database of TfuncDb with the accounts a fixed-asset purchase needs, and builds
 * CompraActivo values that a test can save as they are or alter first. SetUp keeps the account ids
 * it finds or creates in members, and the builders read them, so a purchase can be built only
 * after SetUp has run to its end. A purchase goes from compra through clase and importes to
 * guarda, which runs two checks before the save. The second fixture adds a menu, scripted dialogs
 * and the windows opened from the registry, and takes these down before the database part.
 */
#pragma once

// The demo firm with what an asset purchase needs of its chart: the asset
// classes marked for assets with a subaccount for each asset type, and a
// sundry creditor registered with its RFC.
#include "data/TfuncActivos.h"
#include "data/Tqry.h"
#include "platform/db/Query.h"
#include "purchases/RegistroDeudor.h"
#include "shell/VentanasRegistro.h"
#include "tests/data/TfuncFixture.h"
#include "tests/support/ScriptedDialogs.h"
#include "treasury/activos/GuardadoActivo.h"
#include "treasury/activos/GuardadoFinActivo.h"

#include <QApplication>
#include <QPointer>

namespace qv::test {

// The account ids stay 0 when SetUp skips or stops at its assertion, so a derived SetUp has to
// test for both before it uses them.
class ActivosDb : public TfuncDb {
protected:
    void SetUp() override {
        TfuncDb::SetUp();
        // A skip in the base SetUp returns only from that function, so it is tested again here
        // before the first query.
        if (IsSkipped()) return;
        qry_ = std::make_unique<Tqry>();
        // The global qry borrows the object that qry_ owns. TearDown clears the global first, so
        // it never points to a freed object.
        qry = qry_.get();
        // This only changes rows that already exist in the filter table, for four major accounts
        // of company 1. It inserts nothing.
        ejecuta(
            QStringLiteral("UPDATE \"cuentas contables filtro\" SET filtroactivos = 1 WHERE idcuentacontable IN "
                           "(SELECT idcuentacontable FROM \"catalogo cuentas contables\" WHERE idempresa = 1 AND "
                           "esctamayor = 1 AND nomcuentafijo IN ('TERRENOS', 'EDIFICIOS', 'EQUIPO DE TRANSPORTE', "
                           "'EQUIPO DE COMPUTO'))"));
        terrenos = tipo("TERRENOS", "Terrenos", "TERRENOS");
        edificios = tipo("EDIFICIOS", "Edificios", "EDIFICIOS");
        autos = tipo("EQUIPO DE TRANSPORTE", "Automóviles", "AUTOMOVILES");
        computo = tipo("EQUIPO DE COMPUTO", "Equipo de cómputo", "EQUIPO DE COMPUTO");
        const int mayor = f().IDCuentaPorNomFijo(QStringLiteral("ACREEDORES DIVERSOS"));
        ejecuta(
            QStringLiteral("UPDATE \"cuentas contables filtro\" SET filtroacreeddiv = 1 WHERE idcuentacontable = :m"),
            {{"m", mayor}});
        DatosDeudor d;
        d.tipoPersona = QStringLiteral("Moral");
        d.razonSocial = QStringLiteral("ARRENDADORA DE ACTIVOS DEMO SA DE CV");
        d.rfc = QStringLiteral("AAD010101AB1");
        d.domicilio = QStringLiteral("Reforma");
        d.colonia = QStringLiteral("Centro");
        d.localidad = QStringLiteral("Puebla");
        RegistroDeudor r;
        acreedor = r.Guarda(mayor, f().IDMonedaPorTipo(QStringLiteral("Pesos")), d);
        // A fatal assertion leaves this SetUp at once, with the RFC, IVA and non-deductible ids
        // still 0.
        ASSERT_GT(acreedor, 0) << r.Mensaje.toStdString();
        // Guarda gives back the account id, so the id of the RFC is read from that account's
        // detail row.
        rfcAcreedor =
            int(uno(QStringLiteral("SELECT idrfc FROM \"cuentas contables detalles\" WHERE idcuentacontable = :c"),
                    {{"c", acreedor}}));
        iva16 = f().IDSubCuentaPorNomFijo(f().IDCuentaPorNomFijo(QStringLiteral("IVA POR RECUPERAR")),
                                          QStringLiteral("16"));
        noDeducibles = f().IDSubCuentaPorNomFijo(f().IDCuentaPorNomFijo(QStringLiteral("GASTOS NO DEDUCIBLES")),
                                                 QStringLiteral("Gastos No Deducibles"));
    }

    void TearDown() override {
        qry = nullptr;
        qry_.reset();
        TfuncDb::TearDown();
    }

    // Names are passed without the colon: {"m", mayor} fills :m in the text.
    void ejecuta(const QString &sql, std::initializer_list<std::pair<const char *, QVariant>> v = {}) {
        db::Query q(business(), sql);
        for (const auto &[n, x] : v) q.bind(QString::fromLatin1(n), x);
        q.exec();
    }
    // A type subaccount under the class's major account, with its fixed name
    // (the chart's own when it has one).
    int tipo(const char *clase, const char *nombre, const char *fijo) {
        const int mayor = f().IDCuentaPorNomFijo(QString::fromUtf8(clase));
        // An account that already has the fixed name is reused, so the firm does not get a second
        // one for the same type.
        if (const int existente = f().IDSubCuentaPorNomFijo(mayor, QString::fromUtf8(fijo)); existente > 0)
            return existente;
        const int id = f().AltaSubCtas(mayor, 0, QString::fromUtf8(nombre), false, false, false, false);
        EXPECT_GT(id, 0) << f().MensajeError.toStdString();
        // The fixed name is written after the account is created, because AltaSubCtas is given
        // only the visible name. Without it the lookup above would not find this account the next
        // time.
        ejecuta(
            QStringLiteral("UPDATE \"catalogo cuentas contables\" SET nomcuentafijo = :f WHERE idcuentacontable = :c"),
            {{"f", QString::fromUtf8(fijo)}, {"c", id}});
        return id;
    }
    // The accounts a financed asset's payment posts to that a chart may lack:
    // "Comisiones bancarias" under the administrative expenses.
    void cuentasFinanciamiento() {
        // The new id is dropped here. Callers run CuentasFinActivo::Busca again afterwards to pick
        // it up.
        if (CuentasFinActivo::Busca().comisiones <= 0)
            tipo("GASTOS ADMINISTRATIVOS", "Comisiones bancarias", "Comisiones bancarias");
    }
    // A purchase ready to save: the creditor's invoice of a computer.
    CompraActivo compra(qint64 numero, const char *total, const char *tasa = "16") {
        CompraActivo c;
        c.idAcreedor = acreedor;
        c.idRFC = rfcAcreedor;
        c.numFacturaTexto = QString::number(numero);
        c.fecha = QDate(2024, 5, 20);
        c.idMoneda = f().IDMonedaPorTipo(QStringLiteral("Pesos"));
        clase(c, "EQUIPO DE COMPUTO", computo, "Equipo de cómputo", "EQUIPO DE COMPUTO");
        c.numActivoTexto = QString::number(GuardadoActivo::NumActivoPropuesto());
        c.ejercicioTexto = QStringLiteral("2024");
        c.activo.ejercicio = 2024;
        c.activo.modelo = QStringLiteral("Latitude 5440");
        c.activo.marca = QStringLiteral("Dell");
        c.activo.serie = QStringLiteral("SN-001");
        c.activo.descripcion = QStringLiteral("Computadora de escritorio");
        // The amounts come last because importes reads idTipoActivo and tipoFijo, which clase has
        // just set.
        importes(c, total, tasa);
        return c;
    }
    void clase(CompraActivo &c, const char *claseFijo, int idTipoCuenta, const char *tipoTexto, const char *tipoFijo) {
        // All the class fields change together. The amounts do not, so after a change of class
        // importes must run again if they are to follow the new type's limit.
        c.claseFijo = QString::fromUtf8(claseFijo);
        c.idClase = f().IDCuentaPorNomFijo(c.claseFijo);
        c.claseTexto = f().NomCuentaPorID(c.idClase);
        c.idTipoCuenta = idTipoCuenta;
        c.tipoTexto = QString::fromUtf8(tipoTexto);
        c.tipoFijo = QString::fromUtf8(tipoFijo);
        c.idTipoActivo = TfuncActivos(f()).IDTipoActivo(c.claseFijo, c.tipoFijo);
    }
    // A building or a plot of land, with the address and value the save asks of it.
    void inmueble(CompraActivo &c, bool edificio, const char *valorComercial) {
        if (edificio)
            clase(c, "EDIFICIOS", edificios, "Edificios", "EDIFICIOS");
        else
            clase(c, "TERRENOS", terrenos, "Terrenos", "TERRENOS");
        // The amounts stay as compra worked them out for a computer. A test that wants them under
        // the property's own type calls importes after this.
        c.activo.calle = QStringLiteral("Juárez");
        c.activo.colonia = QStringLiteral("Centro");
        c.activo.localidad = QStringLiteral("Puebla");
        c.activo.estado = QStringLiteral("Puebla");
        c.activo.valorComercial = Currency::fromString(QString::fromLatin1(valorComercial));
    }
    // A car, whose price above the deduction limit is not deductible.
    void automovil(CompraActivo &c, const char *total) {
        clase(c, "EQUIPO DE TRANSPORTE", autos, "Automóviles", "AUTOMOVILES");
        c.activo.tipoUso = QStringLiteral("De pasajeros");
        // Recalculated here because the car's limit differs: of a total of 250,000.00, only
        // 175,000.00 before tax is deductible.
        importes(c, total, "16");
    }
    void importes(CompraActivo &c, const char *total, const char *tasa) {
        c.tasa = Currency::fromString(QString::fromLatin1(tasa));
        c.idCuentaIVA = GuardadoActivo::CuentaIVA(c.tasa);
        // The limit depends on the asset type, so clase must have run. The total includes the tax:
        // 1,160.00 at 16 % is an asset of 1,000.00.
        const Currency limite = TfuncActivos(f()).LimiteDepreciacionTipoActivo(c.idTipoActivo);
        c.importes =
            CalculoActivo::DesdeTotal(Currency::fromString(QString::fromLatin1(total)), c.tasa, limite, c.tipoFijo);
    }
    // Checks and save as the window runs them; the refusal's text, or empty when saved.
    QString guarda(CompraActivo &c, GuardadoActivo &g) {
        // A refusal converts to true, so the first check that refuses ends the call and the save
        // is not reached.
        if (const RechazoFactura r = g.Revisa(c)) return r.mensaje;
        if (const RechazoFactura r = g.RevisaNueva(c)) return r.mensaje;
        return g.Guarda(c) ? QString() : g.Mensaje;
    }

    std::unique_ptr<Tqry> qry_;
    int terrenos = 0, edificios = 0, autos = 0, computo = 0;
    // rfcAcreedor is the id of the RFC row, not its text.
    int acreedor = 0, rfcAcreedor = 0, iva16 = 0, noDeducibles = 0;
};

// The same with the windows opened from the menu's registry as the menu
// opens them, every box answered by a script.
class VentanasActivosDb : public ActivosDb {
protected:
    void SetUp() override {
        ActivosDb::SetUp();
        // An assertion that failed in the base SetUp does not stop this one by itself, hence the
        // second test.
        if (IsSkipped() || HasFatalFailure()) return;
        dbm().RazonSocial = QStringLiteral("Empresa Demo");
        dlg = std::make_unique<qv::ui::ScriptedDialogs>();
        menu = std::make_unique<QWidget>();
        menu->show();
    }
    void TearDown() override {
        // Windows go before the menu and the dialogs they were opened with. A window already
        // destroyed has turned its QPointer null and is skipped, so none is deleted twice.
        for (QPointer<QWidget> &v : ventanas)
            if (v) delete v.data();
        menu.reset();
        dlg.reset();
        ActivosDb::TearDown();
    }
    template <class T>
    T *abre(const char *clase) {
        QWidget *v =
            qv::shell::VentanasRegistro::abre(QString::fromLatin1(clase), menu.get(), QStringLiteral("  -  X"));
        // Recorded before the test gets it, so TearDown deletes the window even when the test
        // stops halfway.
        ventanas << v;
        QApplication::setActiveWindow(v);
        // The cast is unchecked: T has to be the class registered under the name in clase.
        return static_cast<T *>(v);
    }

    std::unique_ptr<qv::ui::ScriptedDialogs> dlg;
    std::unique_ptr<QWidget> menu;
    QList<QPointer<QWidget>> ventanas;
};

}  // namespace qv::test
