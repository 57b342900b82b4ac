#pragma once

// Helpers of the petty-cash, expense, tax and declaration procedures.
#include "database/procedures/ContabilidadComun.h"

namespace qv::procedures::cajaimpuestos {

// A receipt line of a petty-cash voucher or of a cheque's expense: its amounts
// and taxes, the accounts they post to and the CFDI that backs them. The
// parent and the line number come first, what each kind adds before the user.
inline std::vector<db::ProcParam> parametrosComprobante(const char *documento, const char *numero,
                                                        db::ProcParam propio) {
    using K = db::ParamKind;
    return {{documento, K::Integer},
            {numero, K::Integer},
            {"pDescripcion", K::Text},
            {"pImporte", K::Currency},
            {"pImporteDescto", K::Currency},
            {"pSubtotal", K::Currency},
            {"pPorcentajeIVA", K::Currency},
            {"pIVA", K::Currency},
            {"pSubtotalAntRet", K::Currency},
            {"pTieneRetenciones", K::Boolean},
            {"pPorcentajeRetIVA", K::Currency},
            {"pPorcentajeRetISR", K::Currency},
            {"pRetIVA", K::Currency},
            {"pRetISR", K::Currency},
            {"pTotal", K::Currency},
            {"pIDRFC", K::Integer},
            {"pIDCuentaContable", K::Integer},
            {"pIDCuentaIVA", K::Integer},
            {"pIDCuentaRetIVA", K::Integer},
            {"pIDCuentaRetISR", K::Integer},
            {"pPorcIEPS", K::Currency},
            {"pIEPS", K::Currency},
            {"pSerie", K::Text},
            {"pUUID", K::Text},
            std::move(propio),
            {"pUsuario", K::Text}};
}

// The same line's columns (the two tables name the IEPS rate differently),
// after the ones the caller gives for the parent, the number and its own,
// each with the parameter (or fixed value) it takes.
inline std::vector<conta::Valor> columnasComprobante(const char *columnaIEPS,
                                                     std::initializer_list<conta::Valor> propias) {
    std::vector<conta::Valor> columnas(propias);
    for (const conta::Valor &v : {conta::Valor{"descripcion", "pDescripcion"},
                                  conta::Valor{"importe", "pImporte"},
                                  conta::Valor{"importedescto", "pImporteDescto"},
                                  conta::Valor{"subtotal", "pSubtotal"},
                                  conta::Valor{"porcentajeiva", "pPorcentajeIVA"},
                                  conta::Valor{"iva", "pIVA"},
                                  conta::Valor{"subtotalantret", "pSubtotalAntRet"},
                                  conta::Valor{"tieneretenciones", "pTieneRetenciones"},
                                  conta::Valor{"porcentajeretiva", "pPorcentajeRetIVA"},
                                  conta::Valor{"porcentajeretisr", "pPorcentajeRetISR"},
                                  conta::Valor{"retiva", "pRetIVA"},
                                  conta::Valor{"retisr", "pRetISR"},
                                  conta::Valor{"total", "pTotal"},
                                  conta::Valor{"idrfc", "pIDRFC"},
                                  conta::Valor{"idcuentacontable", "pIDCuentaContable"},
                                  conta::Valor{"idcuentaiva", "pIDCuentaIVA"},
                                  conta::Valor{"idcuentaretiva", "pIDCuentaRetIVA"},
                                  conta::Valor{"idcuentaretisr", "pIDCuentaRetISR"},
                                  conta::Valor{columnaIEPS, "pPorcIEPS"},
                                  conta::Valor{"ieps", "pIEPS"},
                                  conta::Valor{"serie", "pSerie"},
                                  conta::Valor{"uuid", "pUUID"}})
        columnas.push_back(v);
    return columnas;
}

// The line's row read from the call's parameters.
inline conta::Fila filaComprobante(db::ProcContext &ctx, const char *columnaIEPS,
                                   std::initializer_list<conta::Valor> propias) {
    conta::Fila fila;
    for (const conta::Valor &v : columnasComprobante(columnaIEPS, propias))
        fila.emplace_back(v.columna, v.parametro.isEmpty() ? v.fijo : ctx.value(v.parametro));
    return fila;
}

// Registration of each group.
void registraCajaChica();
void registraGastos();
void registraImpuestos();
void registraDeclaraciones();

}  // namespace qv::procedures::cajaimpuestos
