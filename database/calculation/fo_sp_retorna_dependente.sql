-- Dependants of an employee at a date (normally the month's last day), born
-- on or before it:
--   spouse, parents and others (kinship 1, 9, 99): IRRF only;
--   children and siblings (3, 6): family allowance up to birth + 169 months;
--     IRRF up to birth + 252 months, at any age when invalid (condition 3),
--     up to birth + 288 months when a university student (condition 2).
-- FDPINS / FDPIRF: 1 (or null) counts.
SET TERM ^ ;

CREATE OR ALTER PROCEDURE FO_SP_RETORNA_DEPENDENTE (
    IN_ID_FUNCIONARIO INTEGER,
    IN_DTFIMMES DATE)
RETURNS (
    OUT_VDEPSAF INTEGER,
    OUT_VDEPIRF INTEGER)
AS
DECLARE VARIABLE VPARENTESCO SMALLINT;
DECLARE VARIABLE VCONDICAO SMALLINT;
DECLARE VARIABLE VNASCIMENTO DATE;
DECLARE VARIABLE VSALFAMILIA SMALLINT;
DECLARE VARIABLE VIRRF SMALLINT;
BEGIN
    OUT_VDEPSAF = 0;
    OUT_VDEPIRF = 0;
    FOR SELECT FDPPAR, FDPCON, FDPNCT, COALESCE(FDPINS, 1), COALESCE(FDPIRF, 1)
          FROM FO_FUNCIONARIOS_DEP
         WHERE ID_FUNCIONARIO = :IN_ID_FUNCIONARIO
           AND FDPNCT <= :IN_DTFIMMES
          INTO VPARENTESCO, VCONDICAO, VNASCIMENTO, VSALFAMILIA, VIRRF
    DO
    BEGIN
        IF (VPARENTESCO IN (1, 9, 99)) THEN
        BEGIN
            IF (VIRRF = 1) THEN
                OUT_VDEPIRF = OUT_VDEPIRF + 1;
        END
        ELSE IF (VPARENTESCO IN (3, 6)) THEN
        BEGIN
            IF (VSALFAMILIA = 1 AND IN_DTFIMMES <= DATEADD(169 MONTH TO VNASCIMENTO)) THEN
                OUT_VDEPSAF = OUT_VDEPSAF + 1;
            IF (VIRRF = 1 AND (IN_DTFIMMES <= DATEADD(252 MONTH TO VNASCIMENTO)
                               OR VCONDICAO = 3
                               OR (VCONDICAO = 2 AND IN_DTFIMMES <= DATEADD(288 MONTH TO VNASCIMENTO)))) THEN
                OUT_VDEPIRF = OUT_VDEPIRF + 1;
        END
    END
    SUSPEND;
END^

SET TERM ; ^
