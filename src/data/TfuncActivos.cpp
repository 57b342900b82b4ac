// Fixed assets: the asset register and the split of a cheque paying a
// financed asset.
#include "data/TfuncActivos.h"

namespace {

using stpw::From;

// The 31 names pair by position with the values AltaActivos passes, so a parameter added, dropped
// or moved here needs the same change in that list. pUsuario is a plain name, so the user comes
// from Activo::usuario, whereas wAltaChequeFinActivo marks it with From::NomUsuario and gets no
// value for it from its caller.
const stpw::Wrapper wAltaActivos{
    .procedure = "stpAltaActivos;1",
    .params = {"pIDTipoActivo", "pNumActivo",    "pTipoUso",     "pModelo",           "pMarca",
               "pEjercicio",    "pSerie",        "pDescripcion", "pIDActivoDetalle",  "pIDCuentaContable",
               "pUsuario",      "pIDAcreedor",   "pIDBancoCuenta", "pCalle",          "pNumExterior",
               "pNumInterior",  "pColonia",      "pCodigoPostal", "pLocalidad",       "pEstado",
               "pPais",         "pTerrenoMts2",  "pConstruccionMts2", "pNumRegistro", "pNumLibro",
               "pNumFolio",     "pNumEscritura", "pFechaSeccPropiedad", "pNumNotaria", "pValorComercial",
               "pFechaUtilizacion"},
    .codes = {{-300, "Debe estar seleccionado el tipo de activo. "},
              {-301, "Debe estar seleccionado el número de activo. "},
              {-302, "Debe estar seleccionado el año. "},
              {-303, "Ya se encuentra registrado ese número de activo. "},
              {-304, "No se encontró la clasificación del tipo de activo. "},
              {-305, "No se pudo registrar el activo en la tabla principal. "},
              {-306, "No se pudo registrar el detalle del activo. "}},
    .defaultText = "Error desconocido. Error al registrar el activo. ",
};

// The procedure finds the asset through pIDFactura, not through an asset id, and -309 is the
// answer when the invoice leads to no asset. The list carries no user, so the one in
// Activo::usuario does not reach this procedure.
const stpw::Wrapper wModActivos{
    .procedure = "stpModActivos;1",
    .params = {"pIDFactura",   "pModelo",      "pMarca",       "pEjercicio",    "pSerie",
               "pDescripcion", "pCalle",       "pNumExterior", "pNumInterior",  "pColonia",
               "pCodigoPostal", "pLocalidad",  "pEstado",      "pPais",         "pTerrenoMts2",
               "pConstruccionMts2", "pNumRegistro", "pNumLibro", "pNumFolio",   "pNumEscritura",
               "pFechaSeccPropiedad", "pNumNotaria"},
    .codes = {{-308, "No está seleccionada la factura de Activo. "}, {-309, "No se localizó el activo de la factura. "}},
    .defaultText = "Error desconocido. Error al modificar el activo. ",
};

// Twelve parameters but only eleven values from AltaChequeFinActivo: the entry marked
// From::NomUsuario is filled without the caller. Keep marked entries out of the value list, or the
// values after them move to the wrong parameter.
const stpw::Wrapper wAltaChequeFinActivo{
    .procedure = "stpAltaChequeFinActivo;1",
    .params = {"pIDCheque", "pIDFactura", "pValorActivo", "pCapitalFin", "pAnticipos", "pCapital", "pIntereses",
               "pComisiones", "pMoras", "pIVA", "pOtros", {"pUsuario", From::NomUsuario}},
    .codes = {{-450, "Debe estar seleccionado el cheque. "},
              {-451, "Debe estar seleccionada la factura de activo. "},
              {-452, "Error en el registro del detalle de financiamiento de activo. "}},
    .defaultText = "Error desconocido. No se registró el financiamiento de activo cheque. ",
};

}  // namespace

// The order of this list is the contract with wAltaActivos, not the field names. Neighbours often
// share a type (estado and pais, numLibro and numFolio), so swapping two of them still compiles
// and stores each in the other's place. Nothing is checked before the call: a missing type or
// number comes back from the procedure, as -300 or -301.
int TfuncActivos::AltaActivos(const Activo &a) {
    return f_.Ejecuta(wAltaActivos, {a.idTipoActivo,
                                     a.numActivo,
                                     a.tipoUso,
                                     a.modelo,
                                     a.marca,
                                     a.ejercicio,
                                     a.serie,
                                     a.descripcion,
                                     a.idActivoDetalle,
                                     a.idCuentaContable,
                                     a.usuario,
                                     a.idAcreedor,
                                     a.idBancoCuenta,
                                     a.calle,
                                     a.numExterior,
                                     a.numInterior,
                                     a.colonia,
                                     a.codigoPostal,
                                     a.localidad,
                                     a.estado,
                                     a.pais,
                                     a.terrenoMts2,
                                     a.construccionMts2,
                                     a.numRegistro,
                                     a.numLibro,
                                     a.numFolio,
                                     a.numEscritura,
                                     a.fechaSeccPropiedad,
                                     a.numNotaria,
                                     a.valorComercial,
                                     a.fechaUtilizacion});
}

// Takes 21 of the 31 fields of Activo. The ones left out, such as tipoUso, numActivo,
// valorComercial and fechaUtilizacion, can be set by the caller without any effect. The fields
// that are passed go out even when untouched, so a default counts as a value: an Activo built only
// to change the brand also sends a codigoPostal of 0 and "México" as the country. Fill it from the
// stored asset first.
int TfuncActivos::ModActivos(int idFactura, const Activo &a) {
    return f_.Ejecuta(wModActivos, {idFactura,
                                    a.modelo,
                                    a.marca,
                                    a.ejercicio,
                                    a.serie,
                                    a.descripcion,
                                    a.calle,
                                    a.numExterior,
                                    a.numInterior,
                                    a.colonia,
                                    a.codigoPostal,
                                    a.localidad,
                                    a.estado,
                                    a.pais,
                                    a.terrenoMts2,
                                    a.construccionMts2,
                                    a.numRegistro,
                                    a.numLibro,
                                    a.numFolio,
                                    a.numEscritura,
                                    a.fechaSeccPropiedad,
                                    a.numNotaria});
}

// Nine amounts of the same type follow the two ids, so the compiler cannot notice two of them
// exchanged at a call.
int TfuncActivos::AltaChequeFinActivo(int idCheque, int idFactura, qv::Currency valorActivo, qv::Currency capitalFin,
                                      qv::Currency anticipos, qv::Currency capital, qv::Currency intereses,
                                      qv::Currency comisiones, qv::Currency moras, qv::Currency iva,
                                      qv::Currency otros) {
    // The amounts go out as received, without being added up or compared here; a split that must
    // match the cheque has to be worked out by the caller.
    return f_.Ejecuta(wAltaChequeFinActivo, {idCheque, idFactura, valorActivo, capitalFin, anticipos, capital,
                                             intereses, comisiones, moras, iva, otros});
}
