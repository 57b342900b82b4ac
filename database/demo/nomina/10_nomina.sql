-- Demo rows of the nómina database objects: the wage concepts the entries name by id and the kinds
-- of pay period.

INSERT INTO conceptos (idconcepto, numconcepto, nomconcepto, tipoconcepto) VALUES (1, 1, 'Sueldo', 'Percepción');
INSERT INTO conceptos (idconcepto, numconcepto, nomconcepto, tipoconcepto) VALUES (177, 177, 'Crédito Infonavit', 'Deducción');
INSERT INTO conceptos (idconcepto, numconcepto, nomconcepto, tipoconcepto) VALUES (210, 210, 'Total de percepciones', 'Total');
INSERT INTO conceptos (idconcepto, numconcepto, nomconcepto, tipoconcepto) VALUES (212, 212, 'Neto a pagar', 'Total');

INSERT INTO "nom periodos" (nomperiodo, diasperiodo) VALUES ('Semana', 7);
INSERT INTO "nom periodos" (nomperiodo, diasperiodo) VALUES ('Quincena', 15);
INSERT INTO "nom periodos" (nomperiodo, diasperiodo) VALUES ('Semana Asimilados', 7);
