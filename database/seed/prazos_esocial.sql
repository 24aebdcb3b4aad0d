-- Deadlines of the eSocial event types (days after the fact, negative before
-- it, by kind TIPO; each the latest count that meets the rule for a fact on
-- any day of a month), read by the eSocial schedule, and the rule of each
-- deadline in words
-- (PRAZO_DES) as the eSocial orientation manual states it.
SET SQL DIALECT 3;

INSERT INTO FO_ES_TABELA_PRAZO (ID_FO_ES_TABELA_PRAZO, EVENTOS_COD, PRAZO_QTDE, EVENTOS_DES, TIPO, PRAZO_DES) VALUES (1, 'S1000', 0, 'Informações do empregador', 1, 'Antes de qualquer outro evento do empregador');
INSERT INTO FO_ES_TABELA_PRAZO (ID_FO_ES_TABELA_PRAZO, EVENTOS_COD, PRAZO_QTDE, EVENTOS_DES, TIPO, PRAZO_DES) VALUES (2, 'S1005', 0, 'Tabela de estabelecimento', 1, 'Antes dos eventos que usam o estabelecimento');
INSERT INTO FO_ES_TABELA_PRAZO (ID_FO_ES_TABELA_PRAZO, EVENTOS_COD, PRAZO_QTDE, EVENTOS_DES, TIPO, PRAZO_DES) VALUES (3, 'S1010', 0, 'Tabela de rubricas', 1, 'Antes dos eventos que usam a rubrica');
INSERT INTO FO_ES_TABELA_PRAZO (ID_FO_ES_TABELA_PRAZO, EVENTOS_COD, PRAZO_QTDE, EVENTOS_DES, TIPO, PRAZO_DES) VALUES (4, 'S1020', 0, 'Tabela de lotações tributárias', 1, 'Antes dos eventos que usam a lotação tributária');
INSERT INTO FO_ES_TABELA_PRAZO (ID_FO_ES_TABELA_PRAZO, EVENTOS_COD, PRAZO_QTDE, EVENTOS_DES, TIPO, PRAZO_DES) VALUES (5, 'S1030', 0, 'Tabela de cargos', 1, 'Antes dos eventos que usam o cargo');
INSERT INTO FO_ES_TABELA_PRAZO (ID_FO_ES_TABELA_PRAZO, EVENTOS_COD, PRAZO_QTDE, EVENTOS_DES, TIPO, PRAZO_DES) VALUES (8, 'S1050', 0, 'Tabela de horários', 1, 'Antes dos eventos que usam o horário');
INSERT INTO FO_ES_TABELA_PRAZO (ID_FO_ES_TABELA_PRAZO, EVENTOS_COD, PRAZO_QTDE, EVENTOS_DES, TIPO, PRAZO_DES) VALUES (11, 'S2190', -1, 'Cadastro de trabalhador - Registro preliminar', 6, 'Até o fim do dia anterior ao início do trabalho');
INSERT INTO FO_ES_TABELA_PRAZO (ID_FO_ES_TABELA_PRAZO, EVENTOS_COD, PRAZO_QTDE, EVENTOS_DES, TIPO, PRAZO_DES) VALUES (12, 'S2200', -1, 'Cadastro de trabalhador', 2, 'Até o dia anterior ao início do trabalho (com S-2190: dia 15 do mês seguinte)');
INSERT INTO FO_ES_TABELA_PRAZO (ID_FO_ES_TABELA_PRAZO, EVENTOS_COD, PRAZO_QTDE, EVENTOS_DES, TIPO, PRAZO_DES) VALUES (13, 'S2205', 2, 'Cadastro de trabalhador - Alteração cadastral', 2, 'Prazo legal: até o dia 15 do mês seguinte ao da alteração (o envio é agendado antes)');
INSERT INTO FO_ES_TABELA_PRAZO (ID_FO_ES_TABELA_PRAZO, EVENTOS_COD, PRAZO_QTDE, EVENTOS_DES, TIPO, PRAZO_DES) VALUES (14, 'S2206', 2, 'Cadastro de trabalhador - Alteração contrato', 2, 'Prazo legal: até o dia 15 do mês seguinte ao da alteração (o envio é agendado antes)');
INSERT INTO FO_ES_TABELA_PRAZO (ID_FO_ES_TABELA_PRAZO, EVENTOS_COD, PRAZO_QTDE, EVENTOS_DES, TIPO, PRAZO_DES) VALUES (15, 'S2230i', 15, 'Afastamento temporário geral', 3, 'Dia 15 do mês seguinte; acima de 15 dias por doença ou acidente: até o 16º dia');
INSERT INTO FO_ES_TABELA_PRAZO (ID_FO_ES_TABELA_PRAZO, EVENTOS_COD, PRAZO_QTDE, EVENTOS_DES, TIPO, PRAZO_DES) VALUES (16, 'S2230r', 5, 'Afastamento temporário - Término/Retorno', 5, 'Prazo legal: até o dia 15 do mês seguinte ao término do afastamento (o envio é agendado antes)');
INSERT INTO FO_ES_TABELA_PRAZO (ID_FO_ES_TABELA_PRAZO, EVENTOS_COD, PRAZO_QTDE, EVENTOS_DES, TIPO, PRAZO_DES) VALUES (17, 'S2250', 10, 'Aviso Prévio', 2, 'Extinto no leiaute S-1.0: o aviso prévio vai no desligamento (S-2299)');
INSERT INTO FO_ES_TABELA_PRAZO (ID_FO_ES_TABELA_PRAZO, EVENTOS_COD, PRAZO_QTDE, EVENTOS_DES, TIPO, PRAZO_DES) VALUES (18, 'S2299', 10, 'Desligamento', 2, 'Até 10 dias após o desligamento (transferência: dia 15 do mês seguinte)');
INSERT INTO FO_ES_TABELA_PRAZO (ID_FO_ES_TABELA_PRAZO, EVENTOS_COD, PRAZO_QTDE, EVENTOS_DES, TIPO, PRAZO_DES) VALUES (19, 'S2300', 15, 'Trabalhador sem vínculo - Início', 3, 'Até o dia 15 do mês seguinte ao início');
INSERT INTO FO_ES_TABELA_PRAZO (ID_FO_ES_TABELA_PRAZO, EVENTOS_COD, PRAZO_QTDE, EVENTOS_DES, TIPO, PRAZO_DES) VALUES (20, 'S2306', 15, 'Trabalhador sem vínculo - Alteração', 3, 'Até o dia 15 do mês seguinte ao da alteração');
INSERT INTO FO_ES_TABELA_PRAZO (ID_FO_ES_TABELA_PRAZO, EVENTOS_COD, PRAZO_QTDE, EVENTOS_DES, TIPO, PRAZO_DES) VALUES (21, 'S2399', 15, 'Trabalhador sem vínculo - Término', 3, 'Até o dia 15 do mês seguinte ao término');
