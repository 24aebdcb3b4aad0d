-- Schema script 113: the accident prevention factor (FAP) with its four
-- decimals. The factor is published and applied with four decimals, from
-- 0.5000 to 2.0000; FILIAIS.PERC_FAP and FO_DEPARTAMENTOS.PERC_FAP held two.
-- Both columns become NUMERIC(18,4) (every value of two decimals fits, so a
-- clerk's factor stays as she typed it).
-- It can run again: a column that has four decimals already is left alone.
SET SQL DIALECT 3;

SET TERM ^ ;

EXECUTE BLOCK AS
BEGIN
    IF (EXISTS (SELECT 1 FROM RDB$RELATION_FIELDS RF JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE
                 WHERE RF.RDB$RELATION_NAME = 'FILIAIS' AND TRIM(RF.RDB$FIELD_NAME) = 'PERC_FAP'
                   AND F.RDB$FIELD_SCALE > -4)) THEN
        EXECUTE STATEMENT 'ALTER TABLE FILIAIS ALTER COLUMN PERC_FAP TYPE NUMERIC(18,4)';
    IF (EXISTS (SELECT 1 FROM RDB$RELATION_FIELDS RF JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE
                 WHERE RF.RDB$RELATION_NAME = 'FO_DEPARTAMENTOS' AND TRIM(RF.RDB$FIELD_NAME) = 'PERC_FAP'
                   AND F.RDB$FIELD_SCALE > -4)) THEN
        EXECUTE STATEMENT 'ALTER TABLE FO_DEPARTAMENTOS ALTER COLUMN PERC_FAP TYPE NUMERIC(18,4)';
END^

SET TERM ; ^
COMMIT;
