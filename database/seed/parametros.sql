-- System parameters of a new database: the schema version, the payroll's
-- program version and the rows the other applications and the update check
-- write later (empty here). The version-server connection data is not
-- shipped: the update check reports it as not configured until it is set.
SET SQL DIALECT 3;

INSERT INTO SI_PARAMETROS (PARAMETRO, VALOR) VALUES ('Versao_Banco', '117');
INSERT INTO SI_PARAMETROS (PARAMETRO, VALOR) VALUES ('Versao_Folha', '7.1.14');
INSERT INTO SI_PARAMETROS (PARAMETRO, VALOR) VALUES ('Versao_Contabil', NULL);
INSERT INTO SI_PARAMETROS (PARAMETRO, VALOR) VALUES ('Versao_Fiscal', NULL);
INSERT INTO SI_PARAMETROS (PARAMETRO, VALOR) VALUES ('Versao_Gerenciador', NULL);
INSERT INTO SI_PARAMETROS (PARAMETRO, VALOR) VALUES ('Ultima_Verific', NULL);
-- The time-clock layouts of a new database read the card's final position
-- inclusive: nothing to convert.
INSERT INTO SI_PARAMETROS (PARAMETRO, VALOR) VALUES ('Leiaute_Ponto_Incl', 'novo');
