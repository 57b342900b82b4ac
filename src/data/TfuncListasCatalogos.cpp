// Lists of products, units, customers of one kind, carta porte trucks,
// trailers and customer locations, the SAT bank and trading-company
// catalogues, company keys, payment methods and terms, and the concepts of
// financed assets and loans.

#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "data/TfuncListas.h"

using namespace qv::listas;

namespace {

// Leading value for the id lists (and the truck year), while text lists lead with an empty or a
// prompt string. All lists of a group need a leading cell together, or an index chosen in one list
// would point at another record in the next.
const QString CeroListasCatalogos = QStringLiteral("0");

// Turns a column name written as a plain literal into the QString that texto expects. The bytes
// are read as Latin-1, so a name with accents saved as UTF-8 would come out garbled; plain ASCII
// names pass unchanged.
QString cListasCatalogos(const char *columna) {
    return QString::fromLatin1(columna);
}

}  // namespace

// Builds one FROM clause and its bound values side by side, then reads ten columns into ten
// parallel lists. Fixed products and those marked as deleted are left out by the statement itself,
// so callers need not filter again.
void Tfunc::LlenaProductos(const QString &tipoFactura, const QString &tipoProducto, int idClienteProveedor,
                           Lst &descripcion, Lst &id, Lst &clave, Lst &unidadMedida, Lst &precioBase, Lst &ieps,
                           Lst &precioIeps, Lst &idCuenta, Lst &claveProdServ, Lst &claveUnidad) {
    QString from = QStringLiteral(
        "FROM vista_productos_datos_completos WHERE idempresa = :idempresa AND tipoproducto = :tipoproducto "
        "AND tipofactura = :tipofactura AND esfijo = 0 AND eliminado = 0");
    Valores valores{{QStringLiteral("idempresa"), dbmAdministrativo->IDEmpresa},
                    {QStringLiteral("tipoproducto"), tipoProducto},
                    {QStringLiteral("tipofactura"), tipoFactura}};
    // Zero or a negative id means no narrowing, and all products of the company, product type and
    // invoice type come back. With tipoFactura "Cliente" and id 7 the clause gains " AND idcliente
    // = :idtercero" and 7 is bound; with any other type the same 7 is compared with idproveedor.
    if (idClienteProveedor > 0) {
        // Exactly "Cliente" narrows by customer; anything else by supplier.
        from += tipoFactura == QLatin1String("Cliente") ? QStringLiteral(" AND idcliente = :idtercero")
                                                        : QStringLiteral(" AND idproveedor = :idtercero");
        // Added in the same branch as the condition, so the placeholder and its value appear
        // together or not at all. Binding it outside the branch would offer a value that the
        // shorter statement has no placeholder for.
        valores.emplace_back(QStringLiteral("idtercero"), idClienteProveedor);
    }
    // Goes on last because ORDER BY must follow every WHERE condition, including the optional one
    // above. The leading space keeps it apart from the text before it.
    from += QStringLiteral(" ORDER BY descripcion");
    // The order here is a contract with the column list below: the list at position n takes the
    // column at position n. These members name no leading value, unlike most groups in these
    // lists.
    ListasParalelas grupo({{descripcion},
                           {id},
                           {clave},
                           {unidadMedida},
                           {precioBase},
                           {ieps},
                           {precioIeps},
                           {idCuenta},
                           {claveProdServ},
                           {claveUnidad}});
    // All ten targets have the same type, so the compiler does not notice two swapped entries; a
    // swap would show up as, say, keys in the price list. A new column needs a new member at the
    // same position in grupo. The price and the two ieps columns are read with Lee::Numero.
    llenaColumnas(Conexion(), grupo,
                  {{"descripcion"},
                   {"idproducto"},
                   {"claveproducto"},
                   {"unimedproducto"},
                   {"preciobase", Lee::Numero},
                   {"ieps", Lee::Numero},
                   {"precioieps", Lee::Numero},
                   {"idcuentacontable"},
                   {"claveprodserv", Lee::Valor},
                   {"claveunidad", Lee::Valor}},
                  from, valores);
    grupo.publica(0);
}

// The single member passes std::nullopt where other groups pass a leading text, so the list asks
// for no placeholder row. Units are limited to the current company and sorted by name.
void Tfunc::LlenaUnidadesMedida(Lst &unidades) {
    ListasParalelas grupo({{unidades, std::nullopt}});
    llenaColumnas(Conexion(), grupo, {{"nomunidadmed"}},
                  QStringLiteral("FROM vista_unidades_medida_empresas WHERE idempresa = :idempresa "
                                 "ORDER BY nomunidadmed"),
                  {{QStringLiteral("idempresa"), dbmAdministrativo->IDEmpresa}});
    grupo.publica(0);
}

// The bank catalogue is read without a company condition, so the same banks come back for every
// company. The table name contains a space, hence the escaped double quotes around it in the SQL.
void Tfunc::LlenaBancosSAT(Lst &id, Lst &clave, Lst &nombreCorto, Lst &razonSocial) {
    ListasParalelas grupo(
        {{id, CeroListasCatalogos}, {clave, QString()}, {nombreCorto, QString()}, {razonSocial, QString()}});
    llenaColumnas(Conexion(), grupo,
                  {{"idbancosat"}, {"clave", Lee::Valor}, {"nombrecorto", Lee::Valor}, {"razonsocial", Lee::Valor}},
                  QStringLiteral("FROM conta_general.\"bancos sat\" ORDER BY nombrecorto"), {});
    // The set 0 to 3 covers all members of this group: id, clave, nombreCorto and razonSocial. If
    // a member is added or moved, these positions have to be revised with it.
    grupo.publicaEn(0, {0, 1, 2, 3});
}

// Customers of one kind within the current company, sorted by name. The result is true on every
// return, so it does not tell whether any customer was found; look at the lists for that.
bool Tfunc::LlenaClientesPorTipo(const QString &tipoCliente, Lst &id, Lst &numero, Lst &nombre, Lst &rfc,
                                 Lst &idCuenta) {
    ListasParalelas grupo({{id, CeroListasCatalogos},
                           {numero, QString()},
                           {nombre, QString()},
                           {rfc, QString()},
                           {idCuenta, CeroListasCatalogos}});
    llenaColumnas(
        Conexion(), grupo, {{"idcliente"}, {"numcliente"}, {"nomcliente"}, {"rfc"}, {"idcuentacontable"}},
        QStringLiteral("FROM vista_clientes_datos_completos WHERE tipocliente = :tipocliente "
                       "AND idempresa = :idempresa ORDER BY nomcliente"),
        {{QStringLiteral("tipocliente"), tipoCliente}, {QStringLiteral("idempresa"), dbmAdministrativo->IDEmpresa}});
    // By position in grupo, 1, 2 and 3 are numero, nombre and rfc. The two id lists, id at 0 and
    // idCuenta at 4, are not in the set, so changing the order of the members changes which lists
    // are meant here.
    grupo.publicaEn(0, {1, 2, 3});
    return true;
}

// The order comes from numclaveempresa, a column that is not read into any list, so the items
// follow the catalogue's own numbering and not the alphabet. "[Seleccione]" is the leading text.
void Tfunc::LlenaClavesEmpresas(Lst &claves) {
    ListasParalelas grupo({{claves, QStringLiteral("[Seleccione]")}});
    llenaColumnas(Conexion(), grupo, {{"nomclaveempresa", Lee::Valor}},
                  QStringLiteral("FROM conta_general.\"claves empresas\" ORDER BY numclaveempresa"), {});
    grupo.publica(0);
}

// Here the id is the last member, not the first as in LlenaBancosSAT, and the column list follows
// the same order. Keep both in step when editing either.
void Tfunc::LlenaCatSociedadMercantil(Lst &clave, Lst &nombre, Lst &id) {
    ListasParalelas grupo({{clave, QString()}, {nombre, QString()}, {id, CeroListasCatalogos}});
    llenaColumnas(Conexion(), grupo, {{"cvesociedad", Lee::Valor}, {"nomsociedad", Lee::Valor}, {"idcatsociedadmerc"}},
                  QStringLiteral("FROM vista_cat_sociedad_mercantil ORDER BY numsociedad"), {});
    grupo.publica(0);
}

// Trucks and trailers share one table and are told apart by tiporegistro; this method takes the
// trucks of the current company and LlenaRemolquesCP the trailers. The bound "Camión" must match
// the stored text exactly, accent included, or no row is found.
void Tfunc::LlenaCamionesCP(Lst &numero, Lst &id, Lst &idTipoPermiso, Lst &idConfigAuto, Lst &numPermiso, Lst &placa,
                            Lst &anio, Lst &aseguradora, Lst &poliza) {
    ListasParalelas grupo({{numero, QString()},
                           {id, CeroListasCatalogos},
                           {idTipoPermiso, CeroListasCatalogos},
                           {idConfigAuto, CeroListasCatalogos},
                           {numPermiso, QString()},
                           {placa, QString()},
                           {anio, CeroListasCatalogos},
                           {aseguradora, QString()},
                           {poliza, QString()}});
    llenaColumnas(Conexion(), grupo,
                  {{"numcamion"},
                   {"idcamionremcp"},
                   {"idcatcptipopermiso"},
                   {"idcatcpconfigauto"},
                   {"numpermiso", Lee::Valor},
                   {"placa", Lee::Valor},
                   {"anio"},
                   {"nomaseguradora", Lee::Valor},
                   {"numpoliza", Lee::Valor}},
                  QStringLiteral("FROM \"camiones remolques cp\" WHERE tiporegistro = :tipo AND idempresa = :idempresa "
                                 "ORDER BY numcamion"),
                  {{QStringLiteral("tipo"), QStringLiteral("Camión")},
                   {QStringLiteral("idempresa"), dbmAdministrativo->IDEmpresa}});
    grupo.publica(0);
    // Comes after publica, and is given numero alone, the list that shows the truck number.
    eligeUnica(numero);
}

// Reads the same table as LlenaCamionesCP with the other record type, so the trailer's number and
// id also come from numcamion and idcamionremcp. Only the subtype and the plate are added to them.
void Tfunc::LlenaRemolquesCP(Lst &numero, Lst &id, Lst &idSubTipoRem, Lst &placa) {
    ListasParalelas grupo(
        {{numero, QString()}, {id, CeroListasCatalogos}, {idSubTipoRem, CeroListasCatalogos}, {placa, QString()}});
    llenaColumnas(Conexion(), grupo, {{"numcamion"}, {"idcamionremcp"}, {"idcatcpsubtiporem"}, {"placa", Lee::Valor}},
                  QStringLiteral("FROM \"camiones remolques cp\" WHERE tiporegistro = 'Remolque' "
                                 "AND idempresa = :idempresa ORDER BY numcamion"),
                  {{QStringLiteral("idempresa"), dbmAdministrativo->IDEmpresa}});
    grupo.publica(0);
    eligeUnica(numero);
}

// Locations of one customer, restricted to one kind of location and sorted by number. Twelve lists
// are filled from each row, so the address parts of a location all sit at the index of its number.
void Tfunc::LlenaUbicacionesCliente(int idCliente, const QString &tipoUbicacion, Lst &numero, Lst &id, Lst &calle,
                                    Lst &numExterior, Lst &numInterior, Lst &codigoPostal, Lst &cveColonia,
                                    Lst &cveEstado, Lst &cveLocalidad, Lst &referencia, Lst &cveMunicipio,
                                    Lst &cvePais) {
    ListasParalelas grupo({{numero, QString()},
                           {id, CeroListasCatalogos},
                           {calle, QString()},
                           {numExterior, QString()},
                           {numInterior, QString()},
                           {codigoPostal, QString()},
                           {cveColonia, QString()},
                           {cveEstado, QString()},
                           {cveLocalidad, QString()},
                           {referencia, QString()},
                           {cveMunicipio, QString()},
                           {cvePais, QString()}});
    llenaColumnas(Conexion(), grupo,
                  {{"numubicacion"},
                   {"idclienteubicacion", Lee::Valor},
                   {"calle", Lee::Valor},
                   {"numeroexterior"},
                   {"numerointerior"},
                   {"codigopostal"},
                   {"cvecolonia"},
                   {"cveestado"},
                   {"cvelocalidad"},
                   {"referencia"},
                   {"cvemunicipio"},
                   {"cvepais"}},
                  QStringLiteral("FROM vista_clientes_ubicaciones WHERE idcliente = :idcliente "
                                 "AND tipoubicacion = :tipoubicacion ORDER BY numubicacion"),
                  {{QStringLiteral("idcliente"), idCliente}, {QStringLiteral("tipoubicacion"), tipoUbicacion}});
    grupo.publica(0);
}

// Uses llena with its own SELECT, since three lists are fed from two columns and llenaColumnas
// pairs one column with one list.
void Tfunc::LlenaMetodosPago(Lst &display, Lst &clave, Lst &nombre) {
    ListasParalelas grupo({{display}, {clave}, {nombre}});
    llena(Conexion(), grupo,
          QStringLiteral("SELECT clavemetodo, metodopago FROM vista_metodos_pago ORDER BY nummetodo"), {},
          [](const qv::db::Query &q, ListasParalelas::Fila &fila) {
              QString k = texto(q, cListasCatalogos("clavemetodo"));
              QString n = texto(q, cListasCatalogos("metodopago"));
              // Cells go in the order of the members: display, clave, nombre. Key "01" and name
              // "Efectivo" give "01 Efectivo", "01" and "Efectivo". The joined text has to come
              // first, because k and n are moved from afterwards and could be empty by then.
              fila << k + u' ' + n << std::move(k) << std::move(n);
          });
    grupo.publica(0);
}

// Terms belong to a branch of a company, so both ids are bound; changing the branch in
// dbmAdministrativo changes the answer of the next call. As with the units, std::nullopt asks for
// no leading row.
void Tfunc::LlenaCondicionesPago(Lst &condiciones) {
    ListasParalelas grupo({{condiciones, std::nullopt}});
    llenaColumnas(Conexion(), grupo, {{"condicionpago", Lee::Valor}},
                  QStringLiteral("FROM \"condiciones de pago\" WHERE idempresa = :idempresa AND idsucursal = "
                                 ":idsucursal ORDER BY numcondpago"),
                  {{QStringLiteral("idempresa"), dbmAdministrativo->IDEmpresa},
                   {QStringLiteral("idsucursal"), dbmAdministrativo->IDSucursal}});
    grupo.publica(0);
}

// Concept and movement type come from the same row, so the index of the chosen concept also finds
// its tipoMovimiento. Both lists lead with an empty text, which keeps the indexes aligned.
void Tfunc::LlenaConceptosFinActivo(Lst &concepto, Lst &tipoMovimiento) {
    ListasParalelas grupo({{concepto, QString()}, {tipoMovimiento, QString()}});
    llenaColumnas(Conexion(), grupo, {{"nomconceptofinactivo", Lee::Valor}, {"tipomovimiento", Lee::Valor}},
                  QStringLiteral("FROM conta_general.\"conceptos fin activo\" ORDER BY numconceptofinactivo"), {});
    grupo.publica(0);
}

// Works as LlenaConceptosFinActivo does, on the loan table with its own name and sort columns. The
// movement type again has to be looked up at the index of the concept.
void Tfunc::LlenaConceptosPrestamo(Lst &concepto, Lst &tipoMovimiento) {
    ListasParalelas grupo({{concepto, QString()}, {tipoMovimiento, QString()}});
    llenaColumnas(Conexion(), grupo, {{"nomconceptopres", Lee::Valor}, {"tipomovimiento", Lee::Valor}},
                  QStringLiteral("FROM conta_general.\"conceptos prestamo\" ORDER BY numconceptopres"), {});
    grupo.publica(0);
}
