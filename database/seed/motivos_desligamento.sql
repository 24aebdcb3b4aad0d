-- Termination reasons of the eSocial layout, with their display order in the
-- termination screens. DESCRICAO_COMPLETA repeats DESCRICAO.
SET SQL DIALECT 3;

INSERT INTO FO_MOTIVOS_DESLIGAMENTO (CODIGO, DESCRICAO, DESCRICAO_COMPLETA, ORDEM) VALUES (1, 'Rescisão com justa causa, por iniciativa do empregador', 'Rescisão com justa causa, por iniciativa do empregador', 1);
INSERT INTO FO_MOTIVOS_DESLIGAMENTO (CODIGO, DESCRICAO, DESCRICAO_COMPLETA, ORDEM) VALUES (2, 'Rescisão sem justa causa, por iniciativa do empregador', 'Rescisão sem justa causa, por iniciativa do empregador', 2);
INSERT INTO FO_MOTIVOS_DESLIGAMENTO (CODIGO, DESCRICAO, DESCRICAO_COMPLETA, ORDEM) VALUES (3, 'Rescisão antecipada do contrato a termo por iniciativa do empregador', 'Rescisão antecipada do contrato a termo por iniciativa do empregador', 3);
INSERT INTO FO_MOTIVOS_DESLIGAMENTO (CODIGO, DESCRICAO, DESCRICAO_COMPLETA, ORDEM) VALUES (4, 'Rescisão antecipada do contrato a termo por iniciativa do empregado', 'Rescisão antecipada do contrato a termo por iniciativa do empregado', 4);
INSERT INTO FO_MOTIVOS_DESLIGAMENTO (CODIGO, DESCRICAO, DESCRICAO_COMPLETA, ORDEM) VALUES (5, 'Rescisão por culpa recíproca', 'Rescisão por culpa recíproca', 5);
INSERT INTO FO_MOTIVOS_DESLIGAMENTO (CODIGO, DESCRICAO, DESCRICAO_COMPLETA, ORDEM) VALUES (6, 'Rescisão por término do contrato a termo', 'Rescisão por término do contrato a termo', 7);
INSERT INTO FO_MOTIVOS_DESLIGAMENTO (CODIGO, DESCRICAO, DESCRICAO_COMPLETA, ORDEM) VALUES (7, 'Rescisão do contrato de trabalho por iniciativa do empregado', 'Rescisão do contrato de trabalho por iniciativa do empregado', 8);
INSERT INTO FO_MOTIVOS_DESLIGAMENTO (CODIGO, DESCRICAO, DESCRICAO_COMPLETA, ORDEM) VALUES (8, 'Rescisão do contrato de trabalho por interesse do empregado (394 e 483 CLT, §1º)', 'Rescisão do contrato de trabalho por interesse do empregado (394 e 483 CLT, §1º)', 10);
INSERT INTO FO_MOTIVOS_DESLIGAMENTO (CODIGO, DESCRICAO, DESCRICAO_COMPLETA, ORDEM) VALUES (9, 'Rescisão por falecimento do empregador individual/doméstico, opção do empregado', 'Rescisão por falecimento do empregador individual/doméstico, opção do empregado', 11);
INSERT INTO FO_MOTIVOS_DESLIGAMENTO (CODIGO, DESCRICAO, DESCRICAO_COMPLETA, ORDEM) VALUES (10, 'Rescisão por falecimento do empregado', 'Rescisão por falecimento do empregado', 12);
INSERT INTO FO_MOTIVOS_DESLIGAMENTO (CODIGO, DESCRICAO, DESCRICAO_COMPLETA, ORDEM) VALUES (11, 'Transferência de empregado empresa mesmo grupo sem rescisão contrato de trabalho', 'Transferência de empregado empresa mesmo grupo sem rescisão contrato de trabalho', 14);
INSERT INTO FO_MOTIVOS_DESLIGAMENTO (CODIGO, DESCRICAO, DESCRICAO_COMPLETA, ORDEM) VALUES (12, 'Transferência de empregado empresa consorciada sem rescisão contrato de trabalho', 'Transferência de empregado empresa consorciada sem rescisão contrato de trabalho', 15);
INSERT INTO FO_MOTIVOS_DESLIGAMENTO (CODIGO, DESCRICAO, DESCRICAO_COMPLETA, ORDEM) VALUES (13, 'Transferência de empregado de empresa ou consórcio, s/rescisão contrato trabalho', 'Transferência de empregado de empresa ou consórcio, s/rescisão contrato trabalho', 16);
INSERT INTO FO_MOTIVOS_DESLIGAMENTO (CODIGO, DESCRICAO, DESCRICAO_COMPLETA, ORDEM) VALUES (14, 'Rescisão encerramento empresas, estabelecimentos ou supressão de atividades', 'Rescisão encerramento empresas, estabelecimentos ou supressão de atividades', 17);
INSERT INTO FO_MOTIVOS_DESLIGAMENTO (CODIGO, DESCRICAO, DESCRICAO_COMPLETA, ORDEM) VALUES (15, 'Demissão de aprendizes por desempenho insuficiente ou inadaptação', 'Demissão de aprendizes por desempenho insuficiente ou inadaptação', 18);
INSERT INTO FO_MOTIVOS_DESLIGAMENTO (CODIGO, DESCRICAO, DESCRICAO_COMPLETA, ORDEM) VALUES (16, 'Declaração de nulidade infringência Inc.II Art.37 Constituição Federal', 'Declaração de nulidade infringência Inc.II Art.37 Constituição Federal', 19);
INSERT INTO FO_MOTIVOS_DESLIGAMENTO (CODIGO, DESCRICAO, DESCRICAO_COMPLETA, ORDEM) VALUES (17, 'Rescisão indireta do contrato de trabalho', 'Rescisão indireta do contrato de trabalho', 13);
INSERT INTO FO_MOTIVOS_DESLIGAMENTO (CODIGO, DESCRICAO, DESCRICAO_COMPLETA, ORDEM) VALUES (18, 'Aposentadoria Compulsória (somente para categorias 301 a 306)', 'Aposentadoria Compulsória (somente para categorias 301 a 306)', 27);
INSERT INTO FO_MOTIVOS_DESLIGAMENTO (CODIGO, DESCRICAO, DESCRICAO_COMPLETA, ORDEM) VALUES (19, 'Aposentadoria por idade (somente para categorias 301 a 306)', 'Aposentadoria por idade (somente para categorias 301 a 306)', 28);
INSERT INTO FO_MOTIVOS_DESLIGAMENTO (CODIGO, DESCRICAO, DESCRICAO_COMPLETA, ORDEM) VALUES (20, 'Aposentadoria por idade e tempo de contribuição (somente categorias 301 a 306)', 'Aposentadoria por idade e tempo de contribuição (somente categorias 301 a 306)', 29);
INSERT INTO FO_MOTIVOS_DESLIGAMENTO (CODIGO, DESCRICAO, DESCRICAO_COMPLETA, ORDEM) VALUES (21, 'Reforma Militar (somente para categorias 301 a 306)', 'Reforma Militar (somente para categorias 301 a 306)', 30);
INSERT INTO FO_MOTIVOS_DESLIGAMENTO (CODIGO, DESCRICAO, DESCRICAO_COMPLETA, ORDEM) VALUES (22, 'Reserva Militar (somente para categorias 301 a 306)', 'Reserva Militar (somente para categorias 301 a 306)', 31);
INSERT INTO FO_MOTIVOS_DESLIGAMENTO (CODIGO, DESCRICAO, DESCRICAO_COMPLETA, ORDEM) VALUES (23, 'Exoneração (somente para categorias 301 a 306)', 'Exoneração (somente para categorias 301 a 306)', 32);
INSERT INTO FO_MOTIVOS_DESLIGAMENTO (CODIGO, DESCRICAO, DESCRICAO_COMPLETA, ORDEM) VALUES (24, 'Demissão (somente para categorias 301 a 306)', 'Demissão (somente para categorias 301 a 306)', 33);
INSERT INTO FO_MOTIVOS_DESLIGAMENTO (CODIGO, DESCRICAO, DESCRICAO_COMPLETA, ORDEM) VALUES (25, 'Vacância para assumir outro cargo efetivo (somente para categorias 301 a 306)', 'Vacância para assumir outro cargo efetivo (somente para categorias 301 a 306)', 34);
INSERT INTO FO_MOTIVOS_DESLIGAMENTO (CODIGO, DESCRICAO, DESCRICAO_COMPLETA, ORDEM) VALUES (26, 'Rescisão do contrato de trabalho por paralisação temporária ou definitiva da emp', 'Rescisão do contrato de trabalho por paralisação temporária ou definitiva da emp', 20);
INSERT INTO FO_MOTIVOS_DESLIGAMENTO (CODIGO, DESCRICAO, DESCRICAO_COMPLETA, ORDEM) VALUES (27, 'Rescisão por motivo de força maior', 'Rescisão por motivo de força maior', 6);
INSERT INTO FO_MOTIVOS_DESLIGAMENTO (CODIGO, DESCRICAO, DESCRICAO_COMPLETA, ORDEM) VALUES (28, 'Término da Cessão/Requisição', 'Término da Cessão/Requisição', 21);
INSERT INTO FO_MOTIVOS_DESLIGAMENTO (CODIGO, DESCRICAO, DESCRICAO_COMPLETA, ORDEM) VALUES (29, 'Redistribuição', 'Redistribuição', 22);
INSERT INTO FO_MOTIVOS_DESLIGAMENTO (CODIGO, DESCRICAO, DESCRICAO_COMPLETA, ORDEM) VALUES (30, 'Mudança de Regime Trabalhista', 'Mudança de Regime Trabalhista', 23);
INSERT INTO FO_MOTIVOS_DESLIGAMENTO (CODIGO, DESCRICAO, DESCRICAO_COMPLETA, ORDEM) VALUES (31, 'Reversão de Reintegração', 'Reversão de Reintegração', 24);
INSERT INTO FO_MOTIVOS_DESLIGAMENTO (CODIGO, DESCRICAO, DESCRICAO_COMPLETA, ORDEM) VALUES (32, 'Extravio de Militar', 'Extravio de Militar', 25);
INSERT INTO FO_MOTIVOS_DESLIGAMENTO (CODIGO, DESCRICAO, DESCRICAO_COMPLETA, ORDEM) VALUES (33, 'Rescisão por acordo entre as partes (art. 484-A da CLT)', 'Rescisão por acordo entre as partes (art. 484-A da CLT)', 9);
INSERT INTO FO_MOTIVOS_DESLIGAMENTO (CODIGO, DESCRICAO, DESCRICAO_COMPLETA, ORDEM) VALUES (34, 'Transferência do empregado doméstico para outro representante da mesma família', 'Transferência do empregado doméstico para outro representante da mesma família', 26);
