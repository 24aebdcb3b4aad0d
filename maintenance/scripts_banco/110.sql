-- Schema script 110: the alimony in the income-tax base and in every
-- payment it falls on.
--   510 "PENSAO DE ALIMENTOS" gets the monthly IRRF incidence (11): the
--     alimony paid under a court order or agreement is a legal deduction
--     of the income-tax base of the payment it is taken from (Lei
--     9.250/1995 art. 4 II): the month's, the 13th's (second instalment) and
--     the vacation's, each in its own movement.
--   9 "FERIAS", 37 "1/3 DE FERIAS", 11 "13º SALÁRIO" and 41 "MEDIA DE
--     VARIAVEIS" enter the alimony base (914): the alimony falls on the 13th
--     and on the vacation with its third (STJ, REsp 1.106.654/RJ, Tema 192).
-- In the model (company 0) and in every company's copy, only where the
-- incidence is still the shipped one (510 without IRRF incidence, the four
-- earnings out of the alimony base) and the rubric keeps its shipped
-- description: an incidence a clerk chose, or a rubric she renamed to a
-- meaning of her own, stays hers. It can run again: a row already changed
-- no longer matches.
SET SQL DIALECT 3;

UPDATE FO_EVENTOS_CAD_MODELO SET PROIRF = 11
 WHERE PROCOD = 510 AND COALESCE(PROIRF, 0) = 0 AND TRIM(PRONOM) = 'PENSAO DE ALIMENTOS';
UPDATE FO_EVENTOS SET PROIRF = 11
 WHERE PROCOD = 510 AND COALESCE(PROIRF, 0) = 0 AND TRIM(PRONOM) = 'PENSAO DE ALIMENTOS';

SET TERM ^ ;
EXECUTE BLOCK AS
DECLARE VARIABLE VCODIGO INTEGER;
DECLARE VARIABLE VNOME VARCHAR(40);
BEGIN
    FOR SELECT C, D FROM (
            SELECT 9 AS C, CAST('FERIAS' AS VARCHAR(40)) AS D FROM RDB$DATABASE
            UNION ALL SELECT 11, '13º SALÁRIO' FROM RDB$DATABASE
            UNION ALL SELECT 37, '1/3 DE FERIAS' FROM RDB$DATABASE
            UNION ALL SELECT 41, 'MEDIA DE VARIAVEIS' FROM RDB$DATABASE)
        INTO VCODIGO, VNOME
    DO
    BEGIN
        UPDATE FO_EVENTOS_CAD_MODELO SET PROPEN = 1
         WHERE PROCOD = :VCODIGO AND COALESCE(PROPEN, 0) = 0 AND TRIM(PRONOM) = :VNOME;
        UPDATE FO_EVENTOS SET PROPEN = 1
         WHERE PROCOD = :VCODIGO AND COALESCE(PROPEN, 0) = 0 AND TRIM(PRONOM) = :VNOME;
    END
END^
SET TERM ; ^

COMMIT;
