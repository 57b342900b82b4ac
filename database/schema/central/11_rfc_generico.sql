-- @doc Generic RFCs of the tax authority by kind ("Extranjero", "Público en general"). Written by: installation. Read by: customer and supplier lookups.
CREATE TABLE "rfc generico" (
    idrfcgenerico INTEGER PRIMARY KEY AUTOINCREMENT,
    tiporfc TEXT NOT NULL,
    rfcgenerico TEXT NOT NULL
);
INSERT INTO "rfc generico" (tiporfc, rfcgenerico) VALUES ('Extranjero', 'XEXX010101000');
INSERT INTO "rfc generico" (tiporfc, rfcgenerico) VALUES ('Público en general', 'XAXX010101000');
