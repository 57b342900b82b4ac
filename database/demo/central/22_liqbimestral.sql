-- The settlement of each month: January and February the first, November and December the sixth.
INSERT INTO liqbimestral (mes, numliqbim) VALUES (1, 1);
INSERT INTO liqbimestral (mes, numliqbim) VALUES (2, 1);
INSERT INTO liqbimestral (mes, numliqbim) VALUES (3, 2);
INSERT INTO liqbimestral (mes, numliqbim) VALUES (4, 2);
INSERT INTO liqbimestral (mes, numliqbim) VALUES (5, 3);
INSERT INTO liqbimestral (mes, numliqbim) VALUES (6, 3);
INSERT INTO liqbimestral (mes, numliqbim) VALUES (7, 4);
INSERT INTO liqbimestral (mes, numliqbim) VALUES (8, 4);
INSERT INTO liqbimestral (mes, numliqbim) VALUES (9, 5);
INSERT INTO liqbimestral (mes, numliqbim) VALUES (10, 5);
INSERT INTO liqbimestral (mes, numliqbim) VALUES (11, 6);
INSERT INTO liqbimestral (mes, numliqbim) VALUES (12, 6);
