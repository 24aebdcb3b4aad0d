-- The work rows of the termination documents of an employee's month
-- (movement 1) under a new work id, returned as OUT_ID_TEMP: IN_TIPO "A"
-- earnings (TIPO "C"), deductions ("D") and the informative FGTS amounts
-- and fines ("I"); "C" earnings only; "D" deductions only. Each row carries
-- the rubric's field of the termination form (ID_RUBRICA), its code, name
-- and amount, in the rubrics' order. The caller removes the rows after the
-- run.
SET TERM ^ ;

CREATE OR ALTER PROCEDURE FO_SP_REL_TERMORESCICAO (
    IN_ANO SMALLINT,
    IN_MES SMALLINT,
    IN_ID_FUNCIONARIO INTEGER,
    IN_TIPO CHAR(1))
RETURNS (
    OUT_ID_TEMP INTEGER)
AS
DECLARE VARIABLE VSEQ SMALLINT = 0;
DECLARE VARIABLE VRUBRICA MOEDA;
DECLARE VARIABLE VPROCOD SMALLINT;
DECLARE VARIABLE VNOME VARCHAR(100);
DECLARE VARIABLE VVALOR MOEDA;
DECLARE VARIABLE VTIPO VARCHAR(2);
BEGIN
    OUT_ID_TEMP = GEN_ID(GEN_ID_TEMP, 1);
    FOR SELECT COALESCE(E.CODRESCISAO, 0), C.PROCOD, E.PRONOM, C.VALOR, TRIM(E.TIPO)
          FROM FO_EVENTOS_CALCULADOS C
          JOIN FO_EVENTOS E ON E.ID_FO_EVENTOS = C.ID_FO_EVENTOS
         WHERE C.ID_FUNCIONARIO = :IN_ID_FUNCIONARIO AND C.ANO = :IN_ANO AND C.MES = :IN_MES AND C.MOVIMENTO = 1
           AND C.VALOR <> 0
           AND ((TRIM(E.TIPO) = 'C' AND :IN_TIPO IN ('A', 'C'))
             OR (TRIM(E.TIPO) = 'D' AND :IN_TIPO IN ('A', 'D'))
             OR (TRIM(E.TIPO) = 'IC' AND :IN_TIPO = 'A'))
         ORDER BY E.TIPO, E.ORDEM, C.PROCOD
          INTO VRUBRICA, VPROCOD, VNOME, VVALOR, VTIPO
    DO
    BEGIN
        VSEQ = VSEQ + 1;
        EXECUTE PROCEDURE FO_SP_REL_TERMORESCICAO_INS(:OUT_ID_TEMP, :VSEQ, :VRUBRICA, :VPROCOD, :VNOME, :VVALOR,
            IIF(:VTIPO = 'IC', 'I', :VTIPO));
    END
    SUSPEND;
END^

SET TERM ; ^
