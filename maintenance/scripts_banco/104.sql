-- Schema script 104: 20 November, the national holiday of Lei 14.759/2023,
-- counts from 2024 on: FERIADO gets the first year of a holiday
-- (ANO_INICIO; null: every year) and the day, unless the database already
-- holds a holiday on 20/11 (a state or municipal one a clerk entered stays
-- as it is). The day counts of the payroll that read the year, the GPS,
-- the INSS conference and the IRRF DARF come with the program's procedures,
-- applied after the numbered scripts. The column and the day are added only
-- when missing, so the script can run again.
SET SQL DIALECT 3;
SET TERM ^ ;
EXECUTE BLOCK AS
BEGIN
    IF (NOT EXISTS (SELECT 1 FROM RDB$RELATION_FIELDS
                     WHERE RDB$RELATION_NAME = 'FERIADO' AND TRIM(RDB$FIELD_NAME) = 'ANO_INICIO')) THEN
        EXECUTE STATEMENT 'ALTER TABLE FERIADO ADD ANO_INICIO SMALLINT';
END^
SET TERM ; ^
COMMIT;
INSERT INTO FERIADO (DIAMES, DESCRICAO, TIPO, ANO_INICIO)
SELECT '20/11', 'Zumbi e da Consciência Negra', 0, 2024 FROM RDB$DATABASE
 WHERE NOT EXISTS (SELECT 1 FROM FERIADO WHERE DIAMES = '20/11');
COMMIT;
