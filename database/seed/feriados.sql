-- National holidays ("dd/mm"; TIPO 0 national, no code). The movable feasts
-- carry the dates of one year; the holidays registry keeps them up to date.
SET SQL DIALECT 3;

INSERT INTO FERIADO (DIAMES, DESCRICAO, TIPO) VALUES ('01/01', 'Confraternização Universal', 0);
INSERT INTO FERIADO (DIAMES, DESCRICAO, TIPO) VALUES ('13/02', 'Carnaval', 0);
INSERT INTO FERIADO (DIAMES, DESCRICAO, TIPO) VALUES ('30/03', 'Sexta-feira da Paixão', 0);
INSERT INTO FERIADO (DIAMES, DESCRICAO, TIPO) VALUES ('01/04', 'Páscoa', 0);
INSERT INTO FERIADO (DIAMES, DESCRICAO, TIPO) VALUES ('21/04', 'Tiradentes', 0);
INSERT INTO FERIADO (DIAMES, DESCRICAO, TIPO) VALUES ('01/05', 'Dia do Trabalhador', 0);
INSERT INTO FERIADO (DIAMES, DESCRICAO, TIPO) VALUES ('31/05', 'Corpus Christi', 0);
INSERT INTO FERIADO (DIAMES, DESCRICAO, TIPO) VALUES ('07/09', 'Dia da Independência do Brasil', 0);
INSERT INTO FERIADO (DIAMES, DESCRICAO, TIPO) VALUES ('12/10', 'Nossa Senhora Aparecida', 0);
INSERT INTO FERIADO (DIAMES, DESCRICAO, TIPO) VALUES ('02/11', 'Finados', 0);
INSERT INTO FERIADO (DIAMES, DESCRICAO, TIPO) VALUES ('15/11', 'Proclamação da República', 0);
INSERT INTO FERIADO (DIAMES, DESCRICAO, TIPO) VALUES ('25/12', 'Natal', 0);
