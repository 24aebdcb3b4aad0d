-- Schema script 107: the eSocial nature (table 03 of the layout) of the
-- eleven model earnings and deductions that shipped without one, so that
-- their S-1010 is accepted; their incidences stand as they are:
--   20 "CRED. AFAST. COND. 4" 9905 serviço militar: the pay of the days of
--     military service, credited only to form the FGTS base (Lei 8.036/1990
--     art. 15 § 5);
--   899 "DEB. AFAST. COND. 4" 9905: the deduction that takes that credit
--     back, under the nature of what it takes back;
--   21 "CRED. AFAST. COND. 2" 1050 remuneração de dias de afastamento: the
--     days of a leave with full pay (eSocial reason 16);
--   900 "FUNC. AFAST. COND. 2" 1050: the deduction that takes those days back;
--   29 "DEVOL INSS 13º SALÁRIO" 2920 reembolsos diversos: INSS of the 13th
--     withheld beyond what was due, given back;
--   68 "VERBA ADICIONAL" 1299 outros adicionais: the additional pay over the
--     base of rubric 945;
--   91 "REM. AGENTE POLÍTICO" 1001 subsídio: an elected official is paid by
--     subsídio (CF art. 39 § 4);
--   505 "COMP INSS 13SALARIO" 9201 contribuição previdenciária;
--   511 "DESCONTO 13-SALARIO" 9214 13º salário - desconto de adiantamento:
--     the 13th paid in the year, deducted in the termination;
--   515 "COMPLEM. 13 SALARIO" 5005 13º salário complementar: the deduction
--     of a complement of the 13th (rubric 12), under its nature;
--   524 "DESCONTO" 9299 outros descontos.
-- In the model (company 0) and in every company's copy, only where the
-- nature is still empty (null or 0) and the rubric keeps its shipped
-- description: a nature a clerk chose, or a rubric she renamed to a meaning
-- of her own, stays hers. It can run again: a row given its nature no
-- longer matches.
SET SQL DIALECT 3;
SET TERM ^ ;
EXECUTE BLOCK AS
DECLARE VARIABLE VCODIGO INTEGER;
DECLARE VARIABLE VNATUREZA INTEGER;
DECLARE VARIABLE VNOME VARCHAR(40);
BEGIN
    FOR SELECT C, N, D FROM (
            SELECT 20 AS C, 9905 AS N, CAST('CRED. AFAST. COND. 4' AS VARCHAR(40)) AS D FROM RDB$DATABASE
            UNION ALL SELECT 21, 1050, 'CRED. AFAST. COND. 2' FROM RDB$DATABASE
            UNION ALL SELECT 29, 2920, 'DEVOL INSS 13º SALÁRIO' FROM RDB$DATABASE
            UNION ALL SELECT 68, 1299, 'VERBA ADICIONAL' FROM RDB$DATABASE
            UNION ALL SELECT 91, 1001, 'REM. AGENTE POLÍTICO' FROM RDB$DATABASE
            UNION ALL SELECT 505, 9201, 'COMP INSS 13SALARIO' FROM RDB$DATABASE
            UNION ALL SELECT 511, 9214, 'DESCONTO 13-SALARIO' FROM RDB$DATABASE
            UNION ALL SELECT 515, 5005, 'COMPLEM. 13 SALARIO' FROM RDB$DATABASE
            UNION ALL SELECT 524, 9299, 'DESCONTO' FROM RDB$DATABASE
            UNION ALL SELECT 899, 9905, 'DEB. AFAST. COND. 4' FROM RDB$DATABASE
            UNION ALL SELECT 900, 1050, 'FUNC. AFAST. COND. 2' FROM RDB$DATABASE)
        INTO VCODIGO, VNATUREZA, VNOME
    DO
    BEGIN
        UPDATE FO_EVENTOS_CAD_MODELO SET COD_NAT_RUBRICA = :VNATUREZA
         WHERE PROCOD = :VCODIGO AND COALESCE(COD_NAT_RUBRICA, 0) = 0 AND TRIM(PRONOM) = :VNOME;
        UPDATE FO_EVENTOS SET COD_NAT_RUBRICA = :VNATUREZA
         WHERE PROCOD = :VCODIGO AND COALESCE(COD_NAT_RUBRICA, 0) = 0 AND TRIM(PRONOM) = :VNOME;
    END
END^
SET TERM ; ^

COMMIT;
