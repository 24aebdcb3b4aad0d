-- The rows of the salary-averages report of one employee, month by month
-- from IN_MOV_INICIAL to IN_MOV_FINAL: IN_TIPO 0 the 13th salary, 1 the
-- vacation. Each calculated row of the month whose rubric enters that
-- average in hours ("H") or by value ("V") gives "019(H) - name" with the
-- hours (OUT_REFERENCIA 0) or the value (OUT_REFERENCIA 1); a month with
-- none gives one row of zero under the last rubric seen, so that the month
-- still has its column. The months typed by hand (FO_FUNCIONARIOS_MEDIA,
-- "D" 13th, "F" vacation) follow as "Lançamento manual (H)" / "(V)".
SET TERM ^ ;

CREATE OR ALTER PROCEDURE FO_SP_REL_MEDIA (
    IN_MOV_INICIAL DATE,
    IN_MOV_FINAL DATE,
    IN_FUNCIONARIO INTEGER,
    IN_TIPO SMALLINT)
RETURNS (
    OUT_EVENTO VARCHAR(50),
    OUT_MOVIMENTO DATE,
    OUT_VALOR NUMERIC(15,2),
    OUT_REFERENCIA NUMERIC(15,2))
AS
DECLARE VARIABLE VMES DATE;
DECLARE VARIABLE VULTIMO VARCHAR(50);
DECLARE VARIABLE VACHOU SMALLINT;
DECLARE VARIABLE VKIND CHAR(1);
DECLARE VARIABLE VPROCOD SMALLINT;
DECLARE VARIABLE VNOME VARCHAR(40);
DECLARE VARIABLE VVALOR NUMERIC(18,4);
DECLARE VARIABLE VHORAS NUMERIC(18,4);
DECLARE VARIABLE VDATA DATE;
DECLARE VARIABLE VTIPO_MANUAL CHAR(1);
BEGIN
    IF (IN_MOV_INICIAL IS NULL OR IN_MOV_FINAL IS NULL) THEN
        EXIT;
    VULTIMO = '';
    VTIPO_MANUAL = IIF(IN_TIPO = 1, 'F', 'D');
    VMES = DATEADD(1 - EXTRACT(DAY FROM IN_MOV_INICIAL) DAY TO IN_MOV_INICIAL);
    WHILE (VMES <= IN_MOV_FINAL) DO
    BEGIN
        VACHOU = 0;
        FOR SELECT C.PROCOD, E.PRONOM, IIF(:IN_TIPO = 1, C.MEDIAFERIAS, C.MEDIADECIMO), C.VALOR, C.VALORHRS, C.DATA
              FROM FO_EVENTOS_CALCULADOS C
              JOIN FO_EVENTOS E ON E.ID_FO_EVENTOS = C.ID_FO_EVENTOS
             WHERE C.ID_FUNCIONARIO = :IN_FUNCIONARIO
               AND C.ANO = EXTRACT(YEAR FROM :VMES)
               AND C.MES = EXTRACT(MONTH FROM :VMES)
               AND IIF(:IN_TIPO = 1, C.MEDIAFERIAS, C.MEDIADECIMO) IN ('H', 'V')
             ORDER BY C.PROCOD, C.MOVIMENTO
              INTO VPROCOD, VNOME, VKIND, VVALOR, VHORAS, VDATA
        DO
        BEGIN
            VACHOU = 1;
            OUT_EVENTO = LPAD(VPROCOD, 3, '0') || '(' || VKIND || ') - ' || VNOME;
            VULTIMO = OUT_EVENTO;
            OUT_MOVIMENTO = VDATA;
            IF (VKIND = 'H') THEN
            BEGIN
                OUT_REFERENCIA = 0;
                OUT_VALOR = COALESCE(VHORAS, 0);
            END
            ELSE
            BEGIN
                OUT_REFERENCIA = 1;
                OUT_VALOR = COALESCE(VVALOR, 0);
            END
            SUSPEND;
        END

        IF (VACHOU = 0) THEN
        BEGIN
            OUT_EVENTO = VULTIMO;
            OUT_MOVIMENTO = VMES;
            OUT_REFERENCIA = 0;
            OUT_VALOR = 0;
            SUSPEND;
        END

        FOR SELECT COALESCE(HORAS, 0), COALESCE(VALOR, 0)
              FROM FO_FUNCIONARIOS_MEDIA
             WHERE ID_FUNCIONARIO = :IN_FUNCIONARIO
               AND DT_MOVIMENTO = :VMES
               AND TIPO_MOVIMENTO = :VTIPO_MANUAL
              INTO VHORAS, VVALOR
        DO
        BEGIN
            OUT_MOVIMENTO = VMES;
            IF (VHORAS > 0) THEN
            BEGIN
                OUT_EVENTO = 'Lançamento manual (H)';
                OUT_REFERENCIA = 0;
                OUT_VALOR = VHORAS;
                SUSPEND;
            END
            IF (VVALOR > 0) THEN
            BEGIN
                OUT_EVENTO = 'Lançamento manual (V)';
                OUT_REFERENCIA = 1;
                OUT_VALOR = VVALOR;
                SUSPEND;
            END
        END

        VMES = DATEADD(1 MONTH TO VMES);
    END
END^

SET TERM ; ^
