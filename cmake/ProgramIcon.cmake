# The program's icon, drawn from its own artwork: the moon of the window's
# background picture, cropped square. Both faces make theirs from it.
set(PROGRAM_ICON_SOURCE ${CMAKE_SOURCE_DIR}/Installer/art/Background.png)
set(PROGRAM_ICON_CROP 72x72+410+14)

# add_program_icon_png(<png> <size>): a custom command making <png>, the icon
# at <size> x <size> pixels.
function(add_program_icon_png PNG SIZE)
    find_program(CONVERT_COMMAND convert REQUIRED)
    add_custom_command(OUTPUT ${PNG}
        COMMAND ${CONVERT_COMMAND} ${PROGRAM_ICON_SOURCE} -crop ${PROGRAM_ICON_CROP} +repage
            -resize ${SIZE}x${SIZE} PNG32:${PNG}
        DEPENDS ${PROGRAM_ICON_SOURCE}
        COMMENT "Making the program's icon as a ${SIZE} pixel picture"
        VERBATIM)
endfunction()

# add_program_icon_ico(<ico>): a custom command making the Windows icon file:
# 16 x 16, 32 x 32 in 16 colours (as designed), 48 x 48, and 256 x 256 (kept
# as PNG inside the file, as Windows expects at that size). The large one is
# enlarged by whole-pixel steps from the 72-pixel crop, as pixel art is.
function(add_program_icon_ico ICO)
    find_program(CONVERT_COMMAND convert REQUIRED)
    add_custom_command(OUTPUT ${ICO}
        COMMAND ${CONVERT_COMMAND} ${PROGRAM_ICON_SOURCE} -crop ${PROGRAM_ICON_CROP} +repage
            ( -clone 0 -resize 16x16 )
            ( -clone 0 -resize 32x32 -colors 16 )
            ( -clone 0 -resize 48x48 )
            ( -clone 0 -filter point -resize 256x256 )
            -delete 0 ${ICO}
        DEPENDS ${PROGRAM_ICON_SOURCE}
        COMMENT "Making the program's Windows icon"
        VERBATIM)
endfunction()
