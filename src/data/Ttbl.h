#pragma once

#include "platform/db/MemTable.h"
#include "platform/db/Table.h"

// The tables and views the program browses whole, narrows with a filter,
// sorts or searches with a located key, and two in-memory tables.
//
// Every user follows the same protocol: close the component, switch its
// filter off, optionally set a filter text and switch it on, optionally set
// the order fields, open it, read or locate, close it.  Filter text and order
// stay set after a close until the next user changes them, which is why
// every user switches the filter off first.
class Ttbl {
public:
    Ttbl();
    Ttbl(const Ttbl &) = delete;
    Ttbl &operator=(const Ttbl &) = delete;

private:
    qv::db::Connection &cnn_;

public:
    qv::db::Table Paises{cnn_, QStringLiteral("vista_paises")};
    qv::db::Table EntidadesFederativas{cnn_, QStringLiteral("vista_entidades_federativas")};
    qv::db::Table Sucursales{cnn_, QStringLiteral("vista_sucursales_datos_completos")};
    qv::db::Table Monedas{cnn_, QStringLiteral("vista_monedas")};
    qv::db::Table Bancos{cnn_, QStringLiteral("vista_bancos")};
    qv::db::Table RegimenISR{cnn_, QStringLiteral("vista_regimen_isr")};
    qv::db::Table Regimen{cnn_, QStringLiteral("tipos regimen")};
    qv::db::Table Clientes{cnn_, QStringLiteral("vista_clientes_datos_completos")};
    qv::db::Table Recibos{cnn_, QStringLiteral("vista_recibos_datos_principales")};
    qv::db::Table Proveedores{cnn_, QStringLiteral("vista_proveedores_datos_completos")};
    qv::db::Table Productos{cnn_, QStringLiteral("vista_productos_datos_completos")};
    qv::db::Table CuentasContables{cnn_, QStringLiteral("vista_cuentas_contables")};
    // The base catalogue is shared by every firm: it lives in the central
    // database.
    qv::db::Table CatalogoMuestra{cnn_, QStringLiteral("conta_general.vista_catalogo_muestra")};
    qv::db::Table TiposOperacion{cnn_, QStringLiteral("vista_tipo_operacion")};
    qv::db::Table Tarjetas{cnn_, QStringLiteral("tarjetas")};
    qv::db::Table TiposCheque{cnn_, QStringLiteral("vista_tipos_cheque")};
    qv::db::Table TiposImpuesto{cnn_, QStringLiteral("vista_tipos_impuesto")};
    qv::db::Table Impuestos{cnn_, QStringLiteral("vista_impuestos_datos_principales")};
    qv::db::Table EmpresasSucNom{cnn_, QStringLiteral("empresas sucursales nominas")};
    qv::db::Table TiposPolizas{cnn_, QStringLiteral("vista_tipo_polizas")};
    qv::db::Table Polizas{cnn_, QStringLiteral("vista_polizas")};
    qv::db::Table Nominas{cnn_, QStringLiteral("vista_nominas_datos_principales")};
    qv::db::Table DeudoresDiv{cnn_, QStringLiteral("vista_deudores_diversos")};
    qv::db::Table TiposSaldos{cnn_, QStringLiteral("vista_tipos_saldo")};
    qv::db::Table TituloOperacion{cnn_, QStringLiteral("vista_titulo_operacion")};
    qv::db::Table Camiones{cnn_, QStringLiteral("vista_camiones_datos_completos")};
    qv::db::Table EmpresasConnADO{cnn_, QStringLiteral("empresas conexiones ado")};

    // The amounts a deposit applies to each collected line and document:
    // `id`, `cantidad` (currency), `idfactura`, `idremision`, `idrecibo`,
    // `total` (currency).  Its rows survive a close; the deposit window
    // empties it.
    qv::db::MemTable vtbIDCantidad{QStringList{QStringLiteral("id"), QStringLiteral("cantidad"),
                                               QStringLiteral("idfactura"), QStringLiteral("idremision"),
                                               QStringLiteral("idrecibo"), QStringLiteral("total")}};
};

// The one instance, created at start-up, the last of the data modules.
extern Ttbl *tbl;
