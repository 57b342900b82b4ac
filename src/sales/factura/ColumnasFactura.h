#pragma once

// The columns of the invoice window's complement grids, by name (column 0
// the check box of each row).  The lines' own are qv::documents::ColumnaVenta.

// The notary's properties.
enum ColumnaInmueble {
    InmNumero = 1,
    InmTipo,
    InmCalle,
    InmNoExterior,
    InmNoInterior,
    InmColonia,
    InmLocalidad,
    InmReferencia,
    InmMunicipio,
    InmEstado,
    InmPais,
    InmCodigoPostal,
    InmCveTipo,
    InmIDEntidadSAT,
    InmClaveEntidad,
    InmClavePais,
    InmIDFacturaInmueble
};

// The sellers and the buyers of the notary's operation.
enum ColumnaPersonaNotario {
    PerNumero = 1,
    PerNombre,
    PerApellidoPaterno,
    PerApellidoMaterno,
    PerRFC,
    PerCURP,
    PerPorcentaje,
    PerIDFactura
};

// The carta porte's locations.
enum ColumnaUbicacionCP {
    UbiTipo = 1,
    UbiClave,
    UbiRFC,
    UbiNombre,
    UbiRegID,
    UbiResidenciaFiscal,
    UbiFechaHora,
    UbiDistancia,
    UbiCalle,
    UbiNoExterior,
    UbiNoInterior,
    UbiColonia,
    UbiLocalidad,
    UbiReferencia,
    UbiMunicipio,
    UbiEstado,
    UbiPais,
    UbiCodigoPostal,
    UbiIDCliente,
    UbiIDCatPais,
    UbiCveColonia,
    UbiCveLocalidad,
    UbiCveMunicipio,
    UbiCveEstado
};

// The carta porte's goods.
enum ColumnaMercanciaCP {
    MerNumero = 1,
    MerBienesTransp,
    MerCantidad,
    MerUnidad,
    MerValor,
    MerMoneda,
    MerPesoKg,
    MerDimensiones,
    MerPesoBruto,
    MerPesoNeto,
    MerPesoTara,
    MerNumPiezas,
    MerEsMatPeligroso,
    MerCveMatPeligroso,
    MerTipoEmbalaje,
    MerFraccion,
    MerIDCatBienesTransp,
    MerIDCatUnidad,
    MerIDCatMoneda,
    MerIDCveMatPeligroso,
    MerIDTipoEmbalaje,
    MerIDFraccion,
    MerNomBienesTransp,
    MerNomUnidad,
    MerEsMatPeligrosoTexto
};

// The foreign trade complement's goods.
enum ColumnaMercanciaCE {
    CENoIdentificacion = 1,
    CEFraccion,
    CEDescripcion,
    CECantidad,
    CEUnidadAduana,
    CEValorAduana,
    CEValorDolares,
    CECveUnidad,
    CEIDUnidad
};
