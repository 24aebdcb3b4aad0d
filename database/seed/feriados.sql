-- National holidays on fixed dates ("dd/mm"; TIPO 0 national, no code). A
-- holiday recurs every year on its day and month, so the movable feasts
-- (Carnival, Good Friday, Easter, Corpus Christi) are not seeded: the
-- holidays screen is where a clerk keeps the movable holidays of the year.
-- A holiday created by a law counts from the year the law sets (ANO_INICIO):
-- 20 November from 2024 (Lei 14.759/2023).
SET SQL DIALECT 3;

INSERT INTO FERIADO (DIAMES, DESCRICAO, TIPO) VALUES ('01/01', 'Confraternização Universal', 0);
INSERT INTO FERIADO (DIAMES, DESCRICAO, TIPO) VALUES ('21/04', 'Tiradentes', 0);
INSERT INTO FERIADO (DIAMES, DESCRICAO, TIPO) VALUES ('01/05', 'Dia do Trabalhador', 0);
INSERT INTO FERIADO (DIAMES, DESCRICAO, TIPO) VALUES ('07/09', 'Dia da Independência do Brasil', 0);
INSERT INTO FERIADO (DIAMES, DESCRICAO, TIPO) VALUES ('12/10', 'Nossa Senhora Aparecida', 0);
INSERT INTO FERIADO (DIAMES, DESCRICAO, TIPO) VALUES ('02/11', 'Finados', 0);
INSERT INTO FERIADO (DIAMES, DESCRICAO, TIPO) VALUES ('15/11', 'Proclamação da República', 0);
INSERT INTO FERIADO (DIAMES, DESCRICAO, TIPO, ANO_INICIO) VALUES ('20/11', 'Zumbi e da Consciência Negra', 0, 2024);
INSERT INTO FERIADO (DIAMES, DESCRICAO, TIPO) VALUES ('25/12', 'Natal', 0);
